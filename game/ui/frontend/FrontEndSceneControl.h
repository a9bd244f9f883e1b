// The scene controllers of the menu scenes: frame rate, fixed step and time scale at creation,
// and the way to another scene (the time scale at 0.3 on the way, as the menus enter slowly).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/types/SceneSingleton.h"

namespace ZORVAT_UI {

inline constexpr const char* kMainMenuScene = "Zorvat_MainMenu";
inline constexpr const char* kExtrasScene = "Zorvat_ExtrasMenu";
inline constexpr const char* kAchievementsScene = "Zorvat_Achievements";

class FrontEndSceneControl : public engine::Component {
  public:
    std::string nextScene;
    std::string mainMenu = kMainMenuScene;
    bool loadAudioManager = false;
    float timeStep = 0.015f;
    engine::Transform* thisT = nullptr;
    static inline FrontEndSceneControl* current = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static void LoadNextScene();
    static void LoadMainMenu();
    static void Load(const std::string& name);
};

// The achievement and extras scenes' controllers (alike).
class AchievementsControl : public FrontEndSceneControl,
                            public Zorvat::SceneSingleton<AchievementsControl> {
  public:
    void Awake() override;
    void OnDestroy() override;
};

class ExtrasControl : public FrontEndSceneControl, public Zorvat::SceneSingleton<ExtrasControl> {
  public:
    void Awake() override;
    void OnDestroy() override;
};

// The main menu's: it sets the time scale back to 1 as it comes up, so nothing in the menu runs
// slow after the 0.3 of the way in.
class MainMenuControl : public FrontEndSceneControl,
                        public Zorvat::SceneSingleton<MainMenuControl> {
  public:
    void Awake() override;
    void OnDestroy() override;
};

// Sets the time scale to 0.3 and loads a menu scene at the end of the frame.
void LoadMenuScene(const std::string& name);

}  // namespace ZORVAT_UI
