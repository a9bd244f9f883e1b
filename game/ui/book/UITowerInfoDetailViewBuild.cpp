// The tower card's layout: icon and name, the numbers in two columns, the damage type and
// elements, ability and tip, made-from and combines-into buttons, the armour bars, the level
// buttons and the stars.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/catalogue/DamageMatrixTable.h"
#include "game/catalogue/DamageTable.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

namespace {
// Places a picture at `pos` in its parent and hands back the component, so the caller can set the
// sprite. It is no raycast target, so a picture lying over a button or panel does not catch the
// pointer.
engine::ui::Image* Img(engine::GameObject* parent, const std::string& name, glm::vec2 pos,
                       glm::vec2 size) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, size);
    auto* i = g->AddComponent<engine::ui::Image>();
    i->raycastTarget = false;
    return i;
}
}  // namespace

// Builds the whole card in one pass: CreateModal gives the root, which carries the view, and the
// window `w`, which holds the widgets. Most texts are created empty and kept in the view's fields,
// to be filled once a tower is chosen. All positions are offsets inside the 680 by 600 window, so
// moving one row means checking the rows below it.
UITowerInfoDetailView* UITowerInfoDetailView::Create(engine::GameObject* canvas) {
    // The armour bars read the damage table, which only a match scene loads: the extras'
    // gallery has the card without a match.
    if (Assets::TowerDefinitions::DamageTable::GetAllArmorType().empty())
        Assets::TowerDefinitions::DamageTable::LoadTemplate();
    // CreateModal fills this in through the pointer; nothing may be placed before that call.
    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "TowerCard", {680.f, 600.f}, &w);
    auto* v = root->AddComponent<UITowerInfoDetailView>();
    v->TowerIconImage = Img(w, "TowerIcon", {18.f, 16.f}, {72.f, 72.f});
    v->Name = UIStyle::Label("Name", w, {104.f, 14.f}, {420.f, 36.f}, "", 26.f);
    v->starT = engine::ui::CreateWidget("StarList", w);
    RectOf(v->starT)->SetAnchor({0.f, 0.f}, {104.f, 54.f}, {120.f, 24.f});
    // Stars are 24 wide at a step of 26, so they start at 0, 26, 52 and 78 and end at 102, inside
    // the 120 wide list.
    for (int k = 0; k < 4; ++k) {
        auto* s = Img(v->starT, "Star" + std::to_string(k + 1), {k * 26.f, 0.f}, {24.f, 24.f});
        s->sprite = UIIconArt::Symbol("score");
    }
    v->DamageTypeArea = engine::ui::CreateWidget("DamageTypeArea", w);
    RectOf(v->DamageTypeArea)->SetAnchor({0.f, 0.f}, {540.f, 16.f}, {120.f, 40.f});
    UIStyle::Label("DamageTypeLabel", v->DamageTypeArea, {0.f, 0.f}, {72.f, 40.f}, "Damage", 14.f,
                   UIStyle::kDim);
    v->DamageType = Img(v->DamageTypeArea, "DamageTypeIcon", {76.f, 2.f}, {36.f, 36.f});

    // The numbers: label and value, two columns of three.
    auto stat = [&](const char* label, float x, float y) {
        // The caption takes the name with "Label" added, so "CostLabel" and the value "Cost" stay
        // distinct among the window's children.
        UIStyle::Label(std::string(label) + "Label", w, {x, y}, {90.f, 26.f}, label, 15.f,
                       UIStyle::kDim);
        // The value starts 92 right of its 90 wide caption. In the left column that is 110 to 310,
        // clear of the right column at 340; there it is 432 to 632, inside the window.
        return UIStyle::Label(label, w, {x + 92.f, y}, {200.f, 26.f}, "", 17.f);
    };
    v->Cost = stat("Cost", 18.f, 96.f);
    v->Damage = stat("Damage", 18.f, 124.f);
    // The field is Speed, but both the caption and the widget's name say Cooldown; a search by
    // name needs the latter.
    v->Speed = stat("Cooldown", 18.f, 152.f);
    v->Range = stat("Range", 340.f, 96.f);
    v->Splash = stat("Splash", 340.f, 124.f);
    v->TargetPriority = stat("Target", 340.f, 152.f);

    UIStyle::Label("AbilityLabel", w, {18.f, 184.f}, {90.f, 24.f}, "Ability", 15.f, UIStyle::kDim);
    v->Ability = UIStyle::Label("Ability", w, {110.f, 184.f}, {552.f, 66.f}, "", 15.f);
    // Top alignment keeps the first line level with the caption while longer text runs down the 66
    // high box, which ends at 250, just above the tip at 254.
    v->Ability->vAlign = engine::ui::VAlign::Top;
    UIStyle::Label("TipLabel", w, {18.f, 254.f}, {90.f, 24.f}, "Tip", 15.f, UIStyle::kDim);
    v->Tip = UIStyle::Label("Tip", w, {110.f, 254.f}, {552.f, 48.f}, "", 15.f, UIStyle::kDim);
    v->Tip->vAlign = engine::ui::VAlign::Top;

    v->BuildText = UIStyle::Label("BuildText", w, {18.f, 310.f}, {90.f, 34.f}, "Elements", 15.f,
                                  UIStyle::kDim);
    // The icons start at 110, 148 and 186; the third ends at 220, before the "Made from" caption
    // at 250.
    for (int i = 0; i < 3; ++i)
        v->ZorSpriteList.push_back(
            Img(w, "Zor" + std::to_string(i + 1), {110.f + i * 38.f, 310.f}, {34.f, 34.f}));
    v->Upgraded = UIStyle::Label("Upgraded", w, {250.f, 310.f}, {110.f, 40.f}, "Made from", 15.f,
                                 UIStyle::kDim);
    // The view has separate fields for each button, so these arrays of addresses let one loop fill
    // them. The three arrays must keep the same order, since index i picks the field, the image
    // and the name together.
    UIButton* made[] = {&v->ButtonOne, &v->ButtonTwo, &v->ButtonThree};
    engine::ui::Image** madeImg[] = {&v->ButtonOneImage, &v->ButtonTwoImage, &v->ButtonThreeImage};
    const char* madeNames[] = {"ButtonOne", "ButtonTwo", "ButtonThree"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = UIStyle::ButtonAt(madeNames[i], w, {362.f + i * 50.f, 306.f},
                                                  {44.f, 44.f}, "", nullptr, "");
        *made[i] = UIButton(b);
        *madeImg[i] = made[i]->imgIcon;
        // The icon's object is switched on explicitly, as a picture set on an inactive object
        // would not show.
        made[i]->imgIcon->gameObject()->SetActive(true);
        // The index is captured by value, because the loop variable is gone when the click comes.
        // The view is captured as a plain pointer, which holds as long as the button does not
        // outlive the card it sits in.
        made[i]->OnClick([v, i] { v->OpenMadeFrom(i); });
    }

    v->IntoLabel = UIStyle::Label("IntoLabel", w, {18.f, 358.f}, {110.f, 40.f}, "Combines into",
                                  15.f, UIStyle::kDim);
    // Ten buttons at a step of 48 run from 130 to 606, so the row fits the window.
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* b =
            UIStyle::ButtonAt("Into" + std::to_string(i + 1), w, {130.f + i * 48.f, 356.f},
                              {44.f, 44.f}, "", nullptr, "");
        UIButton ub(b);
        ub.imgIcon->gameObject()->SetActive(true);
        // Both button rows share OpenMadeFrom: the made-from row passes 0 to 2, this one 100 to
        // 109. The fourth button here passes 103, so the two ranges cannot be confused.
        ub.OnClick([v, i] { v->OpenMadeFrom(100 + i); });
        // The vector stores a copy, so the button is set up completely before it goes in.
        v->intoButtons.push_back(ub);
    }

    // Damage of the level shown against each armour type.
    UIStyle::Label("ArmourLabel", w, {18.f, 408.f}, {300.f, 22.f}, "Damage against each armour",
                   15.f, UIStyle::kDim);
    // One index picks the icon, the name, the colour and the row. Rows are 16 apart: the last
    // starts at 528 and its track ends at 542, just above the level buttons at 546.
    for (int a = 0; a < 7; ++a) {
        const float y = 432.f + a * 16.f;
        Img(w, "ArmourIcon" + std::to_string(a), {18.f, y}, {15.f, 15.f})->sprite =
            UIIconArt::CreepType(a);
        UIStyle::Label(
            "ArmourName" + std::to_string(a), w, {36.f, y - 2.f}, {74.f, 18.f},
            std::string(Assets::TowerDefinitions::kDamageTypeNames[static_cast<size_t>(a)]), 12.f,
            UIStyle::kDim);
        engine::GameObject* track =
            engine::ui::CreatePanel("ArmourTrack" + std::to_string(a), w, UIStyle::kPanel, 2.f);
        RectOf(track)->SetAnchor({0.f, 0.f}, {112.f, y + 2.f}, {170.f, 12.f});
        engine::GameObject* bar = engine::ui::CreatePanel("ArmourBar" + std::to_string(a), track,
                                                          UIIconArt::ElementColor(a), 0.f);
        // The bar begins by filling its whole track; being the track's child, it is measured
        // against the track and not the window.
        RectOf(bar)->Stretch();
        // Bars and values are added in the same pass, so entry a of both lists belongs to armour
        // type a.
        v->armourBars.push_back(bar->GetComponent<engine::ui::Image>());
        v->armourValues.push_back(UIStyle::Label("ArmourValue" + std::to_string(a), w,
                                                 {288.f, y - 2.f}, {76.f, 18.f}, "", 12.f));
    }
    v->Live = UIStyle::Label("Live", w, {370.f, 430.f}, {290.f, 100.f}, "", 15.f, UIStyle::kGood);
    v->Live->vAlign = engine::ui::VAlign::Top;

    UIButton* lv[] = {&v->LevelButtonOne, &v->LevelButtonTwo, &v->LevelButtonThree,
                      &v->LevelButtonFour};
    const char* lvNames[] = {"LevelButtonOne", "LevelButtonTwo", "LevelButtonThree",
                             "LevelButtonFour"};
    for (int i = 0; i < 4; ++i) {
        *lv[i] = UIButton(UIStyle::ButtonAt(lvNames[i], w, {18.f + i * 100.f, 546.f}, {92.f, 40.f},
                                            "Level " + std::to_string(i + 1), nullptr,
                                            "Level " + std::to_string(i + 1)));
        // Levels count from 1 and the loop from 0, so LevelButtonOne asks for level 1 and
        // LevelButtonFour for level 4.
        lv[i]->OnClick([v, i] { v->GetTowerLevelData(i + 1); });
    }
    v->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {560.f, 546.f}, {102.f, 40.f},
                                                "Close", nullptr, "Close (Esc)"));
    v->buttonClose.OnClick([v] { v->Hide(); });
    // Called last, when all the card's buttons and labels exist.
    v->CollectHighlights();
    return v;
}

}  // namespace ZORVAT_UI
