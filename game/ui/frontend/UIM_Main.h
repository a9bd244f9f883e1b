// The main menu's hub: the row of buttons (play, settings, scores, extras, achievements), one
// content panel at a time (the tabs), the highlight frame that glides to the active button, and
// the way out of the game.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/routine/Routine.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

enum class _UIMTab : int { PlayResume = 0, Play1 = 1, Play2 = 2, Setting = 3, Score = 4 };

class UIM_Main : public engine::Component, public Zorvat::SceneSingleton<UIM_Main> {
  public:
    _UIMTab tab = _UIMTab::Setting;
    glm::vec3 highlightOffset{0.f};
    engine::GameObject* selectHighlight = nullptr;
    glm::vec3 highlightPos{0.f};
    UIButton buttonResume, buttonPlay, buttonSetting, buttonScore, buttonExtras, buttonAchievements;
    bool init = false;
    UIButton buttonQuit;  // the desktop's way out

    static UIM_Main* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void OnPlay1();
    static void OnPlay2();
    static void OnPlay1Back();
    static void OnPlay2Back() { OnPlay1(); }
    static void OnPlay();
    static void OnResumeGame();
    // The scene of the chosen map (UIM_Play1.currentMapIndex; the argument is not used).
    static std::string GetLevelName(int index);
    // Ends the program (the window closes at the end of the frame).
    static void Quit();

    void OnPlayButton();
    void OnSettingButton();
    void OnScoreButton();
    void OnExtrasButton();
    void OnAchievementsButton();
    void OnResumeButton();

  private:
    engine::Routine MenuStart();
    engine::Routine ResumeRoutine();
    void CloseCurrent();
    void Highlight(UIButton& b);
    bool leaving_ = false;
};

}  // namespace ZORVAT_UI
