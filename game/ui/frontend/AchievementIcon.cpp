/*
 * Builds the tile of one achievement and fills a list of such tiles from the achievement data.
 * Create makes the children under fixed names and Setup finds them again by those names, so a
 * renamed child must be renamed in both. SetupAchievementIcons then writes the picture, the text
 * and the stars into those children, and keeps the name, description and difficulty in the tile
 * itself, where the detail card reads them.
 */
#include "game/ui/frontend/AchievementIcon.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/meta/AchievementManager.h"
#include "game/ui/art/MenuArt.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

AchievementIcon* AchievementIcon::Create(engine::GameObject* parent, int number, glm::vec2 pos) {
    engine::GameObject* g = UIStyle::Panel("AchievementIcon" + std::to_string(number), parent,
                                           {0.f, 0.f}, pos, {136.f, 150.f}, UIStyle::kPanelLight);
    engine::GameObject* img = engine::ui::CreateWidget("ImageAch", g);
    RectOf(img)->SetAnchor({0.5f, 0.f}, {0.f, 10.f}, {72.f, 72.f});
    img->AddComponent<engine::ui::Image>()->raycastTarget = false;
    engine::ui::Text* t = UIStyle::Label("Text", g, {6.f, 84.f}, {124.f, 40.f}, "", 15.f);
    t->hAlign = engine::ui::HAlign::Center;
    engine::GameObject* stars = engine::ui::CreateWidget("StarList", g);
    // Four cells of 22 make the list 88 wide; each 20 wide star sits 1 inside its cell, so the
    // third starts at 45.
    RectOf(stars)->SetAnchor({0.5f, 0.f}, {0.f, 124.f}, {4.f * 22.f, 20.f});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* s = engine::ui::CreateWidget("Star" + std::to_string(i), stars);
        RectOf(s)->SetAnchor({0.f, 0.f}, {22.f * static_cast<float>(i) + 1.f, 0.f}, {20.f, 20.f});
        auto* si = s->AddComponent<engine::ui::Image>();
        si->sprite = MenuArt::Star();
        si->raycastTarget = false;
    }
    // The picture and the stars are no raycast targets, so a click on them reaches this button on
    // the tile.
    g->AddComponent<engine::ui::Button>();
    auto* icon = g->AddComponent<AchievementIcon>();
    icon->Number = number;
    // Called directly as well, so the returned tile has its pointers whether or not Awake has run
    // by now.
    icon->Setup();
    return icon;
}

void AchievementIcon::Awake() {
    RegisterInstance();
    Setup();
}

void AchievementIcon::OnDestroy() {
    UnregisterInstance();
}

// May run any number of times: the canvas group is added only when missing, and the children are
// looked up afresh. A child that is not found leaves a null pointer, so users of Icon, Text and
// starT check first.
void AchievementIcon::Setup() {
    thisObj = gameObject();
    rectT = RectOf(thisObj);
    canvasGroup = thisObj->GetComponent<engine::ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = thisObj->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* img = engine::ui::Find(thisObj, "ImageAch");
    Icon = img ? img->GetComponent<engine::ui::Image>() : nullptr;
    engine::GameObject* t = engine::ui::Find(thisObj, "Text");
    Text = t ? t->GetComponent<engine::ui::Text>() : nullptr;
    starT = engine::ui::Find(thisObj, "StarList");
}

int AchievementIcon::StarsShown() const {
    int n = 0;
    // Counts each star's own switch, so the result holds even while the screen around the tile is
    // hidden.
    if (starT)
        for (engine::Transform* s : starT->transform().children())
            n += s->gameObject()->activeSelf();
    return n;
}

}  // namespace ZORVAT_UI

namespace Zorvat {

// Returns the same tiles in the same order, without the null entries. A number with no achievement
// gives a tile that looks locked and keeps the texts it had.
std::vector<ZORVAT_UI::AchievementIcon*> AchievementManager::SetupAchievementIcons(
    const std::vector<ZORVAT_UI::AchievementIcon*>& icons) {
    std::vector<ZORVAT_UI::AchievementIcon*> out;
    for (ZORVAT_UI::AchievementIcon* icon : icons) {
        if (!icon) continue;
        icon->Setup();
        const Achievement* a = GetAchievement(icon->Number);
        const bool unlocked = a && a->IsUnlocked();
        // White leaves the sprite's own colours alone; a locked medal shows at 51 of 255, a fifth
        // of full strength.
        icon->IconColor = engine::Color{255, 255, 255, static_cast<uint8_t>(unlocked ? 255 : 51)};
        if (icon->Icon) {
            icon->Icon->sprite = ZORVAT_UI::MenuArt::Achievement(icon->Number);
            icon->Icon->color = icon->IconColor;
        }
        if (a) {
            if (icon->Text) icon->Text->text = a->Name();
            icon->Name = a->Name();
            icon->Description = a->Description();
            icon->DifficultyNumber = a->Difficulty();
        }
        if (icon->Text)
            icon->Text->color = unlocked ? ZORVAT_UI::UIStyle::kText : ZORVAT_UI::UIStyle::kDim;
        // One star per two difficulty numbers, started at 0: Easy and Normal one, Insane four.
        int counter = 0;
        if (icon->starT)
            for (engine::Transform* s : icon->starT->transform().children()) {
                // For difficulty 4 the counter passes at 0 and 2 and fails at 4 and 6, which gives
                // two stars. `unlocked` must be tested first: it is false when `a` is null, which
                // keeps the call on `a` from being reached.
                s->gameObject()->SetActive(unlocked && counter < a->Difficulty());
                counter += 2;
            }
        out.push_back(icon);
    }
    return out;
}

}  // namespace Zorvat
