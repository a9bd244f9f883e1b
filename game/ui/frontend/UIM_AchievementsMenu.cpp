/*
 * Builds the achievement scene: three panels of icons and the row of tabs that switches between
 * them. Build lays out a panel's icons when the scene is created, Start wires their clicks, and
 * ShowPanel has the achievement manager set the icons up again at each opening. The tab row
 * reaches a panel through the static Show and Hide of its class, which act on that class's scene
 * instance and do nothing when there is none. Start, ShowPanel, HidePanel and Update share shown_
 * to tell an open panel from a closed one.
 */
#include "game/ui/frontend/UIM_AchievementsMenu.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/AchievementManager.h"
#include "game/ui/frontend/AchievementIcon.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIAchievementInfo.h"
#include "game/ui/frontend/WebPage.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIM_AchievementPanel* UIM_AchievementPanel::Build(UIM_AchievementPanel* p, const char* title,
                                                  const std::vector<int>& numbers) {
    engine::GameObject* root = p->gameObject();
    MenuLayout::Title(root, title);
    constexpr int kColumns = 6;
    // Fills the grid row by row, six icons to a row: i = 8 gives column 2 and row 1, so the icon
    // sits at x = 42 + 296 = 338 and y = 70 + 160 = 230.
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        AchievementIcon* icon = AchievementIcon::Create(
            root, numbers[i],
            {42.f + 148.f * static_cast<float>(col), 70.f + 160.f * static_cast<float>(row)});
        p->AchievementIcons.push_back(icon);
    }
    p->webButton = MenuLayout::Button("WebButton", root, {760.f, 460.f}, {180.f, 46.f}, "Web Page",
                                      "Open the game's web page in your browser");
    return p;
}

void UIM_AchievementPanel::Awake() {
    SetupPanel();
}

void UIM_AchievementPanel::Start() {
    webButton.Init();
    webButton.OnClick([this] { OnWebButton(); });
    for (AchievementIcon* icon : AchievementIcons) {
        const int number = icon->Number;
        // The handler keeps the icon's number rather than its pointer, because ShowPanel replaces
        // the icon list later; ShowInfo looks the number up in the list as it is at the click.
        if (auto* b = icon->gameObject()->GetComponent<engine::ui::Button>())
            b->onClick = [this, number] { ShowInfo(number); };
    }
    // A tab may be shown before its panel's Start has run, so the panel is switched off only if no
    // ShowPanel came first.
    if (!shown_) thisObj->SetActive(false);
}

void UIM_AchievementPanel::ShowPanel() {
    shown_ = true;
    Zorvat::AchievementManager::EnsureLoaded();
    // The records must be loaded before the icons are set up from them, and both happen before the
    // fade so the panel opens up to date.
    AchievementIcons = Zorvat::AchievementManager::SetupAchievementIcons(AchievementIcons);
    FadeIn(0.25f);
}

void UIM_AchievementPanel::HidePanel() {
    // Hiding a closed panel must not start a fade, as the tab row may hide panels that were never
    // opened.
    if (!shown_) return;
    shown_ = false;
    FadeOut(0.25f);
}

void UIM_AchievementPanel::ShowInfo(int number) {
    // A number with no icon in this panel's list opens nothing.
    for (AchievementIcon* icon : AchievementIcons)
        if (icon->Number == number) {
            UIAchievementInfo::Show(*icon);
            return;
        }
}

void UIM_AchievementPanel::OnWebButton() {
    WebPage::Open();
}

void UIM_AchievementPanel::Update() {
    // The desktop's back key only writes to the log here; the back button leaves.
    if (shown_ && !UIAchievementInfo::IsShown() && engine::Input::GetBackKeyDown())
        engine::Log::Info("Main Menu");
}

// Which achievements each panel lists.
UIM_TowerAchievements* UIM_TowerAchievements::Create(engine::GameObject* canvas) {
    auto* p = MenuLayout::ContentPanel("TowerAchievementsPanel", canvas)
                  ->AddComponent<UIM_TowerAchievements>();
    // The order here is the order in the grid. Together the three panels list each number from 0
    // to 29 exactly once, so a new achievement must be added to one of them to be seen.
    Build(p, "Tower Achievements", {5, 6, 7, 8, 9, 10, 11, 15, 16, 17});
    return p;
}
UIM_BasicAchievements* UIM_BasicAchievements::Create(engine::GameObject* canvas) {
    auto* p = MenuLayout::ContentPanel("BasicAchievementsPanel", canvas)
                  ->AddComponent<UIM_BasicAchievements>();
    Build(p, "Basic Achievements", {0, 1, 2, 3, 4, 12, 13, 14, 25});
    return p;
}
UIM_AdvancedAchievements* UIM_AdvancedAchievements::Create(engine::GameObject* canvas) {
    auto* p = MenuLayout::ContentPanel("AdvancedAchievementsPanel", canvas)
                  ->AddComponent<UIM_AdvancedAchievements>();
    Build(p, "Advanced Achievements", {18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29});
    return p;
}

// Each panel class is its own scene singleton, so registering and the static Show and Hide have to
// be written per class and cannot live in the shared base. Awake must call the base version
// itself, since overriding it would otherwise skip SetupPanel.
#define ZORVAT_ACHIEVEMENT_PANEL(T)          \
    void T::Awake() {                        \
        RegisterInstance();                  \
        UIM_AchievementPanel::Awake();       \
    }                                        \
    void T::OnDestroy() {                    \
        UnregisterInstance();                \
    }                                        \
    void T::Show() {                         \
        if (instance) instance->ShowPanel(); \
    }                                        \
    void T::Hide() {                         \
        if (instance) instance->HidePanel(); \
    }
ZORVAT_ACHIEVEMENT_PANEL(UIM_TowerAchievements)
ZORVAT_ACHIEVEMENT_PANEL(UIM_BasicAchievements)
ZORVAT_ACHIEVEMENT_PANEL(UIM_AdvancedAchievements)
#undef ZORVAT_ACHIEVEMENT_PANEL

UIM_AchievementsMenu* UIM_AchievementsMenu::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("AchievementsMenu", canvas);
    RectOf(root)->Stretch();
    auto* m = root->AddComponent<UIM_AchievementsMenu>();
    // The three lists go together by position: object name, caption and the member that receives
    // the button.
    m->BuildRow(root, {"TowersButton", "BasicButton", "AdvancedButton"},
                {"Towers", "Basic", "Advanced"},
                {&m->TowersButton, &m->BasicButton, &m->AdvancedButton});
    // Kept in the order of _UIMAchievements, whose values CurrentTab and SetTab convert to and
    // from plain ints.
    m->showTab = {
        [](bool on) { on ? UIM_TowerAchievements::Show() : UIM_TowerAchievements::Hide(); },
        [](bool on) { on ? UIM_BasicAchievements::Show() : UIM_BasicAchievements::Hide(); },
        [](bool on) { on ? UIM_AdvancedAchievements::Show() : UIM_AdvancedAchievements::Hide(); },
    };
    return m;
}

void UIM_AchievementsMenu::Awake() {
    RegisterInstance();
}

void UIM_AchievementsMenu::OnDestroy() {
    UnregisterInstance();
}

}  // namespace ZORVAT_UI
