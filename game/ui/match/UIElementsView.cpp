/*
 * Builds and runs a pop-up window with one row per element. Create lays the rows out once, with
 * the matchup text and a button that filters the tower view; after that only the level texts
 * change, through Refresh. Start wires the open and close buttons and leaves the window switched
 * off. Show and Hide are static and reach the window through the instance registered in Awake, so
 * without one they do nothing.
 */
#include "game/ui/match/UIElementsView.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/catalogue/DamageMatrixTable.h"
#include "game/catalogue/DamageTable.h"
#include "game/core/ZorLogic.h"
#include "game/types/BaseElement.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UITowerInfoView.h"

namespace ZORVAT_UI {

using Assets::TowerDefinitions::DamageTable;
using engine::ui::RectOf;

namespace {
constexpr glm::vec2 kWindow{760.f, 470.f};
constexpr float kRowTop = 64.f, kRowHeight = 56.f;
}  // namespace

// Elements count from 0 but damage types are shifted by one, so element 0 looks up damage type 1.
// A modifier above 1 puts the armour in the strong list and one below 0.9 in the weak list;
// anything from 0.9 to 1 is left out. With nothing strong the sentence reads "Double damage to no
// creeps".
std::string UIElementsView::Matchups(int element) {
    const int damage = element + 1;
    std::string strong, weak;
    for (int armour = 0; armour < 7; ++armour) {
        const float k = DamageTable::GetModifier(armour, damage);
        const std::string name(
            Assets::TowerDefinitions::kDamageTypeNames[static_cast<size_t>(armour)]);
        if (k > 1.f) strong += (strong.empty() ? "" : ", ") + name;
        if (k < 0.9f) weak += (weak.empty() ? "" : ", ") + name;
    }
    std::string out = "Double damage to " + (strong.empty() ? "no" : strong) + " creeps";
    if (!weak.empty()) out += ", half to " + weak;
    return out + ".";
}

UIElementsView* UIElementsView::Create(engine::GameObject* canvas, engine::GameObject* openParent) {
    engine::GameObject* open =
        UIStyle::ButtonAt("ElementsButton", openParent, {620.f, 12.f}, {170.f, 42.f}, "Elements",
                          nullptr, "The six elements: what each one beats");
    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "ElementsView", kWindow, &w);
    auto* v = root->AddComponent<UIElementsView>();
    v->buttonOpen = UIButton(open);
    UIStyle::Label("Title", w, {20.f, 12.f}, {500.f, 36.f}, "Elements", 26.f);
    v->buttonClose =
        UIButton(UIStyle::ButtonAt("CloseButton", w, {kWindow.x - 56.f, 12.f}, {42.f, 42.f}, "",
                                   UIIconArt::Symbol("close"), "Close (Esc)"));
    for (int e = 0; e < 6; ++e) {
        const std::string name(Zorvat::BaseElementName(e));
        engine::GameObject* row = engine::ui::CreateWidget("Row" + name, w);
        // The last row starts at 64 + 56 x 5 = 344 and is 50 high, so it ends at 394; the note
        // under the rows starts at 404.
        RectOf(row)->SetAnchor({0.f, 0.f}, {20.f, kRowTop + kRowHeight * static_cast<float>(e)},
                               {kWindow.x - 40.f, kRowHeight - 6.f});
        engine::GameObject* icon = engine::ui::CreateWidget("Icon", row);
        RectOf(icon)->SetAnchor({0.f, 0.f}, {0.f, 4.f}, {42.f, 42.f});
        auto* img = icon->AddComponent<engine::ui::Image>();
        img->sprite = UIIconArt::Element(e);
        img->raycastTarget = false;
        UIStyle::Label("Name", row, {52.f, 2.f}, {150.f, 26.f},
                       UITowerInfoDetailView::ColorTag(e + 1) + name + "</color>", 19.f);
        v->levelLabels.push_back(
            UIStyle::Label("Level", row, {52.f, 26.f}, {150.f, 22.f}, "", 14.f, UIStyle::kDim));
        UIStyle::Label("Matchups", row, {208.f, 4.f}, {390.f, 44.f}, Matchups(e), 15.f)->vAlign =
            engine::ui::VAlign::Top;
        UIButton towers(UIStyle::ButtonAt("TowersButton", row, {kWindow.x - 40.f - 110.f, 5.f},
                                          {110.f, 40.f}, "Towers", nullptr,
                                          "Show the " + name + " towers in the book"));
        // The element is captured by value because the click comes long after the loop has ended.
        // The filter takes the same number shifted by one as the damage table, and the window
        // closes even when there is no tower view to filter.
        towers.OnClick([e] {
            if (UITowerInfoView::instance) UITowerInfoView::instance->SetFilter(e + 1);
            Hide();
        });
        v->towerButtons.push_back(towers);
    }
    UIStyle::Label("Composite", w, {20.f, kRowTop + 6.f * kRowHeight + 4.f},
                   {kWindow.x - 40.f, 40.f},
                   "Arrow and Cannon deal Composite damage: full damage to every armour. "
                   "Composite creeps take 90% from every element.",
                   15.f, UIStyle::kDim)
        ->vAlign = engine::ui::VAlign::Top;
    return v;
}

void UIElementsView::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIElementsView::OnDestroy() {
    UnregisterInstance();
}

void UIElementsView::Start() {
    buttonOpen.OnClick([] { Show(); });
    buttonClose.OnClick([] { Hide(); });
    thisObj->SetActive(false);
}

void UIElementsView::Refresh() {
    // The second bound keeps the loop inside the label list should it hold fewer than six.
    for (int e = 0; e < 6 && e < static_cast<int>(levelLabels.size()); ++e) {
        const int level = Zorvat::ZorLogic::GetPlayerElementProgress(e);
        levelLabels[static_cast<size_t>(e)]->text =
            level > 0 ? "Yours: level " + std::to_string(level) + " of 3" : "Not yours yet";
    }
}

// Levels may have changed since the last visit, so the texts are refreshed before the fade.
// Raycasts are switched on again because Hide turned them off; without that a reopened window
// would not take clicks.
void UIElementsView::Show() {
    if (!instance) return;
    instance->Refresh();
    instance->canvasGroup->blocksRaycasts = true;
    instance->FadeIn(0.2f);
}

// IsShown is also false when there is no instance, so the lines below can use it unchecked.
void UIElementsView::Hide() {
    if (!IsShown()) return;
    // The book under it takes the pointer while it fades away.
    instance->canvasGroup->blocksRaycasts = false;
    instance->FadeOut(0.2f);
}

bool UIElementsView::IsShown() {
    return instance && instance->thisObj->activeSelf();
}

}  // namespace ZORVAT_UI
