// The modal menu that stops the match: resume, restart and back to the menu (the last two behind
// a confirmation pop-up), the report of the match so far, the help pages, and the music and
// sound switches with their volume sliders.
#pragma once
#include <cstdint>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIPauseMenu : public UIPanel, public Zorvat::SceneSingleton<UIPauseMenu> {
  public:
    engine::ui::CanvasGroup* baseCanvas = nullptr;
    UIButton buttonResume, buttonRestart, buttonMenu, buttonMusic, buttonSFX;
    UIButton buttonHelp;    // the help pages, over the menu
    UIButton buttonReport;  // the match report so far, over the menu
    engine::ui::Slider* sliderMusic = nullptr;
    engine::ui::Slider* sliderSFX = nullptr;
    engine::ui::CanvasGroup* cgMusic = nullptr;
    engine::ui::CanvasGroup* cgSFX = nullptr;
    engine::ui::CanvasGroup* popUpCanvas = nullptr;
    engine::ui::Text* lbPopUpTitle = nullptr;
    engine::ui::Text* lbPopUp = nullptr;
    UIButton buttonConfirmMenu, buttonCancelMenu;
    int popUpMode = 0;  // 0 restart, 1 back to the main menu
    bool showingPopUp = false;
    float backButtonCD = 0.f;
    bool isActive = false;

    static UIPauseMenu* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsActive();

    void OnRestartButton();
    void OnMenuButton();
    void OnConfirmMenuButton();
    void OnCancelMenuButton();
    void OnMusicButton();
    void OnSFXButton();
    void OnReportButton();

    // The switches, as the audio manager has them.
    static bool MusicOn();
    static bool SFXOn();

  private:
    void ShowPopUp(int mode, const char* title, const char* text);
    uint64_t openedFrame_ = 0;
    void ShowSwitch(UIButton& b, engine::ui::Slider* s, engine::ui::CanvasGroup* g, bool on);
};

}  // namespace ZORVAT_UI
