// The settings panel of the main menu: online score submission, the player name, tutorials,
// music and sound effects with their volumes, clearing the achievements, and the display: the
// interface scale, colour-blind marks and fullscreen.
#pragma once
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIM_Setting : public UIPanel, public Zorvat::SceneSingleton<UIM_Setting> {
  public:
    static constexpr const char* kTutorialKey = "ZorTutorial";

    UIButton buttonScore, buttonName, buttonTutorial, buttonClearAchievements, buttonMusic,
        buttonSFX;
    engine::ui::Slider* sliderMusic = nullptr;
    engine::ui::Slider* sliderSFX = nullptr;
    engine::ui::CanvasGroup* cgMusic = nullptr;
    engine::ui::CanvasGroup* cgSFX = nullptr;
    bool editingName = false;
    // Beyond the sound and name: the display.
    UIButton buttonScale, buttonColourBlind, buttonFullscreen;
    // The confirmation before the achievements are cleared, and a line that tells what happened.
    engine::ui::CanvasGroup* popUpCanvas = nullptr;
    UIButton buttonConfirmClear, buttonCancelClear;
    engine::ui::Text* lbStatus = nullptr;

    static UIM_Setting* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static void UpdateName();
    static void EndEditingName();

    void OnScoreButton();
    void OnNameButton();
    void OnTutorialButton();
    void OnMusicButton();
    void OnSFXButton();
    void OnClearAchievementsButton();
    void OnConfirmClear();
    void OnCancelClear();
    void OnScaleButton();
    void OnColourBlindButton();
    void OnFullscreenButton();

  private:
    void ShowSubmission();
    void ShowTutorial();
    void ShowDisplay();
    static void ShowSwitch(UIButton& b, engine::ui::Slider* s, engine::ui::CanvasGroup* g, bool on);
    bool shown_ = false;
    bool popUp_ = false;
};

}  // namespace ZORVAT_UI
