/*
 * Registers a builder for each of the three menu scenes and puts the scenes together in code. Each
 * builder creates its scene controller, calls MenuBase for the shared parts and the canvas, then
 * adds its screens to that canvas. The screens are reached through the canvas or their own
 * statics, so the builders keep no pointers to them.
 */
#include "game/ui/frontend/FrontEndScenes.h"

#include "engine/core/Scene.h"
#include "game/core/MatchReset.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIAchievementInfo.h"
#include "game/ui/frontend/UIM_AchievementsMenu.h"
#include "game/ui/frontend/UIM_ExtrasMenu.h"
#include "game/ui/frontend/UIM_Loading.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/ui/frontend/UIM_PlayResume.h"
#include "game/ui/frontend/UIM_Reports.h"
#include "game/ui/frontend/UIM_Score.h"
#include "game/ui/frontend/UIM_Setting.h"
#include "game/ui/kit/DisplaySettings.h"
#include "game/ui/match/UIAchievement.h"
#include "game/ui/match/UIMainControl.h"

namespace Zorvat {
namespace {

// What every menu scene starts with: nothing of the scene before, the run-wide parts, and a
// canvas whose interface controller runs the panels' fades.
engine::GameObject* MenuBase(const char* canvasName) {
    // Comes first in here, so it cannot wipe what the following steps set up.
    ResetMatchStatics();
    ZORVAT_UI::DisplaySettings::Load();
    ZorLeaderBoard::Init();
    engine::GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
    // The achievements are loaded before any screen is created, so a screen may ask for them while
    // it is being built.
    AchievementManager::EnsureLoaded();
    engine::GameObject* canvas = ZORVAT_UI::MenuLayout::CreateCanvas(canvasName);
    canvas->AddComponent<ZORVAT_UI::UIMainControl>();
    // Goes in before the screens, which makes it the canvas's first child, with the screens drawn
    // over it.
    ZORVAT_UI::MenuLayout::Backdrop(canvas);
    return canvas;
}

}  // namespace

// Stores only the functions; a scene is built when its name is loaded. This must therefore run
// before the first load of a menu scene.
void RegisterFrontEndScenes() {
    engine::SceneManager::RegisterBuilder(ZORVAT_UI::kMainMenuScene, BuildMainMenuScene);
    engine::SceneManager::RegisterBuilder(ZORVAT_UI::kExtrasScene, BuildExtrasScene);
    engine::SceneManager::RegisterBuilder(ZORVAT_UI::kAchievementsScene, BuildAchievementsScene);
}

void BuildMainMenuScene() {
    using namespace ZORVAT_UI;
    // The controller's Awake sets the time scale back to 1 and names this scene's controller as
    // the current one.
    engine::GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>();
    engine::GameObject* canvas = MenuBase("MenuCanvas");
    UIM_Main::Create(canvas);
    UIM_PlayResume::Create(canvas);
    UIM_Play1::Create(canvas);
    UIM_Play2::Create(canvas);
    UIM_Setting::Create(canvas);
    UIM_Score::Create(canvas);
    UIAchievement::Create(canvas);
    UIM_NameInput::Create(canvas);
    // Added last in all three scenes, so it lies over the other screens.
    UIM_Loading::Create(canvas);
}

void BuildExtrasScene() {
    using namespace ZORVAT_UI;
    engine::GameObject::Create("ExtrasControl")->AddComponent<ExtrasControl>();
    engine::GameObject* canvas = MenuBase("ExtrasCanvas");
    UIM_ExtrasMenu::Create(canvas);
    UIM_Towers::Create(canvas);
    UIM_Builds::Create(canvas);
    UIM_Credits::Create(canvas);
    UIM_Reports::Create(canvas);
    UIAchievement::Create(canvas);
    UIM_Loading::Create(canvas);
}

void BuildAchievementsScene() {
    using namespace ZORVAT_UI;
    engine::GameObject::Create("AchievementsControl")->AddComponent<AchievementsControl>();
    engine::GameObject* canvas = MenuBase("AchievementsCanvas");
    UIM_AchievementsMenu::Create(canvas);
    UIM_TowerAchievements::Create(canvas);
    UIM_BasicAchievements::Create(canvas);
    UIM_AdvancedAchievements::Create(canvas);
    // Added after the icon lists so that the card opens on top of them. AchievementIcon tiles can
    // only open it when this scene has created one.
    UIAchievementInfo::Create(canvas);
    UIAchievement::Create(canvas);
    UIM_Loading::Create(canvas);
}

}  // namespace Zorvat
