// The tower info panel's layout: icon, coloured name and element icons on top, the description,
// then the statistics in two columns.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UITowerInfo.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

namespace {
// Adds a plain image widget under parent, measured from the parent's {0, 0} anchor. It is taken
// out of raycasts so that a picture does not stand between the pointer and what lies behind it.
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, glm::vec2 pos,
                           glm::vec2 size) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, size);
    auto* img = g->AddComponent<engine::ui::Image>();
    img->raycastTarget = false;
    return img;
}
}  // namespace

// Builds the whole panel under the canvas and returns its component with the widget pointers
// filled in. Captions are final here, while value texts start empty and wait for a tower to be
// shown.
UITowerInfo* UITowerInfo::Create(engine::GameObject* canvas) {
    engine::GameObject* root =
        UIStyle::Panel("TowerInfo", canvas, {0.f, 0.f}, {190.f, 210.f}, {340.f, 336.f});
    // With the pivot in the middle of the width, x 190 and width 340 put the sides at 20 and 360.
    RectOf(root)->pivot = {0.5f, 0.f};
    auto* p = root->AddComponent<UITowerInfo>();
    p->panelT = RectOf(root);
    p->TowerIcon = Picture(root, "TowerIcon", {10.f, 10.f}, {56.f, 56.f});
    p->lbName = UIStyle::Label("NameText", root, {74.f, 8.f}, {190.f, 30.f}, "", 22.f);
    p->lbLvl = UIStyle::Label("LevelText", root, {74.f, 36.f}, {80.f, 22.f}, "", 14.f);
    // Icons are 24 wide at a step of 28, so they start at x 74, 102 and 130 with a gap of 4.
    for (int i = 0; i < 3; ++i)
        p->zorSpriteList.push_back(
            Picture(root, "Element" + std::to_string(i), {74.f + 28.f * i, 40.f}, {24.f, 24.f}));
    p->DamageTypeArea = engine::ui::CreateWidget("DamageTypeArea", root);
    RectOf(p->DamageTypeArea)->SetAnchor({0.f, 0.f}, {270.f, 10.f}, {60.f, 56.f});
    UIStyle::Label("DamageTypeLabel", p->DamageTypeArea, {0.f, 0.f}, {60.f, 16.f}, "Damage", 11.f,
                   UIStyle::kDim)
        ->hAlign = engine::ui::HAlign::Center;
    p->DamageType = Picture(p->DamageTypeArea, "DamageType", {14.f, 18.f}, {32.f, 32.f});
    p->lbDesp = UIStyle::Label("DescriptionText", root, {12.f, 74.f}, {316.f, 110.f}, "", 15.f,
                               UIStyle::kText);
    p->lbDesp->vAlign = engine::ui::VAlign::Top;

    // Makes one caption and value pair and returns only the value text. The caption's object is
    // named after the value plus "Caption", which the splash row below relies on. Wrapping is off
    // so that a preview stays on one line.
    auto stat = [&](const char* caption, const char* name, glm::vec2 pos) {
        // The value box is wide enough for a preview's "before -> after".
        UIStyle::Label(std::string(name) + "Caption", root, pos, {74.f, 24.f}, caption, 14.f,
                       UIStyle::kDim);
        engine::ui::Text* t =
            UIStyle::Label(name, root, pos + glm::vec2(74.f, 0.f), {80.f, 24.f}, "", 16.f);
        t->wrap = false;
        return t;
    };
    // Callers pass a y 5 below their row's: a 14 high arrow is then centred in the 24 high row.
    // Arrows start hidden.
    auto arrow = [&](const char* name, glm::vec2 pos) {
        engine::ui::Image* a = Picture(root, name, pos, {14.f, 14.f});
        a->sprite = UIIconArt::Symbol("upgrade");
        a->gameObject()->SetActive(false);
        return a;
    };
    p->lbStatsDmg = stat("Damage", "DamageText", {12.f, 196.f});
    p->imgBuffDmg = arrow("DamageArrow", {150.f, 201.f});
    p->lbStatsCD = stat("Cooldown", "CooldownText", {12.f, 224.f});
    p->imgBuffSpd = arrow("SpeedArrow", {150.f, 229.f});
    p->lbStatsRange = stat("Range", "RangeText", {12.f, 252.f});
    p->statsAOEObj = engine::ui::CreateWidget("SplashRow", root);
    // Stretched over the whole panel, so the splash texts, placed relative to the panel, keep the
    // same positions once they are moved under this row.
    RectOf(p->statsAOEObj)->Stretch();
    p->lbStatsAOE = stat("Splash", "SplashText", {12.f, 280.f});
    p->lbStatsAOE->gameObject()->transform().SetParent(&p->statsAOEObj->transform(), false);
    // stat does not return the caption, so it is looked up by its built name. Renaming
    // "SplashText" above means changing this string too.
    engine::ui::Find(root, "SplashTextCaption")
        ->transform()
        .SetParent(&p->statsAOEObj->transform(), false);
    // This arrow stays a child of the panel, so switching the splash row off does not hide it; it
    // needs its own SetActive.
    p->imgBuffAOE = arrow("SplashArrow", {150.f, 285.f});
    p->lbBuildTime = stat("Build time", "BuildTimeText", {182.f, 196.f});
    p->lbBuildCost = stat("Value", "ValueText", {182.f, 224.f});
    p->lbKills = stat("Kills", "KillsText", {182.f, 252.f});
    p->lbShots = stat("Shots", "ShotsText", {182.f, 280.f});
    p->lbDealt =
        UIStyle::Label("DealtText", root, {12.f, 308.f}, {316.f, 24.f}, "", 14.f, UIStyle::kDim);
    return p;
}

}  // namespace ZORVAT_UI
