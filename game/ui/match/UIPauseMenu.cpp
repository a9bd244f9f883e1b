/*
 * Runs the pause menu: it halts the match while open, offers restart, main menu, help and report,
 * and sets the sound. Show and Hide submit the pause and resume commands and flip isActive, which
 * they check first so that a repeated call submits nothing. Restart and main menu share one
 * confirmation pop-up; popUpMode remembers which was asked, and the base and pop-up canvases trade
 * places as the one taking input. The sound state stays with the audio manager and is read back
 * after each switch.
 */
#include "game/ui/match/UIPauseMenu.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIMatchReport.h"
#include "game/ui/match/UITutorial.h"

namespace ZORVAT_UI {

using Tessik::GameControl;

// The static Show, Hide and IsActive work through the registered instance and do nothing, or say
// false, without one.
void UIPauseMenu::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIPauseMenu::OnDestroy() {
    UnregisterInstance();
}

void UIPauseMenu::Start() {
    for (UIButton* b : {&buttonResume, &buttonRestart, &buttonMenu, &buttonMusic, &buttonSFX,
                        &buttonConfirmMenu, &buttonCancelMenu, &buttonReport})
        b->Init();
    buttonResume.OnClick([] { UIMainControl::ResumeGame(); });
    buttonRestart.OnClick([this] { OnRestartButton(); });
    buttonMenu.OnClick([this] { OnMenuButton(); });
    buttonHelp.OnClick([] { UITutorial::Show(); });
    buttonReport.OnClick([this] { OnReportButton(); });
    buttonConfirmMenu.OnClick([this] { OnConfirmMenuButton(); });
    buttonCancelMenu.OnClick([this] { OnCancelMenuButton(); });
    buttonMusic.OnClick([this] { OnMusicButton(); });
    buttonSFX.OnClick([this] { OnSFXButton(); });
    // The audio manager keeps the volumes and switches; a change acts at once and is stored.
    sliderMusic->value = Tessik::AudioManager::GetMusicVolume();
    sliderSFX->value = Tessik::AudioManager::GetSFXVolume();
    sliderMusic->onValueChanged = [](float v) { Tessik::AudioManager::SetMusicVolume(v); };
    sliderSFX->onValueChanged = [](float v) { Tessik::AudioManager::SetSFXVolume(v); };
    ShowSwitch(buttonMusic, sliderMusic, cgMusic, MusicOn());
    ShowSwitch(buttonSFX, sliderSFX, cgSFX, SFXOn());
    popUpCanvas->alpha = 0.f;
    popUpCanvas->gameObject()->SetActive(false);
    // The menu may have been shown before Start runs; switching it off regardless would hide an
    // open menu while the match stays paused.
    if (!isActive) thisObj->SetActive(false);
}

bool UIPauseMenu::MusicOn() {
    return Tessik::AudioManager::GetMusic();
}
bool UIPauseMenu::SFXOn() {
    return Tessik::AudioManager::GetSFX();
}

void UIPauseMenu::Show() {
    if (!instance || instance->isActive || GameControl::IsGameOver()) return;
    UIPauseMenu& m = *instance;
    m.backButtonCD = 0.4f;
    // Remembered so that Update can skip the key press that opened the menu, which still counts as
    // down in this frame.
    m.openedFrame_ = engine::Time::frameCount;
    m.isActive = true;
    m.buttonResume.SetActive(true);
    m.buttonRestart.SetActive(true);
    m.buttonMenu.SetActive(true);
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Pause());
    m.FadeIn(0.25f);
}

void UIPauseMenu::Hide() {
    if (!instance || !instance->isActive) return;
    instance->isActive = false;
    // Closing also drops a pending question, so the next opening starts on the menu itself and its
    // keys work.
    instance->showingPopUp = false;
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Resume());
    instance->FadeOut(0.25f);
}

bool UIPauseMenu::IsActive() {
    return instance && instance->isActive;
}

void UIPauseMenu::Update() {
    if (!isActive) return;
    if (UITutorial::IsActive()) return;     // the help pages are over the menu
    if (UIMatchReport::IsActive()) return;  // so is the report, which takes its own keys
    // Blocked during a confirmation, so the report can't open over an unanswered question.
    if (!showingPopUp && engine::Input::GetKeyDown(SDLK_r)) {
        OnReportButton();
        return;
    }
    // Desktop: the key pressed this frame counts, except the press that opened the menu.
    if (engine::Input::GetBackKeyDown() && engine::Time::frameCount != openedFrame_) {
        // The back key undoes one step at a time: first the question, and with the next press the
        // menu.
        if (showingPopUp)
            OnCancelMenuButton();
        else
            UIMainControl::ResumeGame();
        return;
    }
    backButtonCD -= engine::Time::unscaledDeltaTime;
}

// mode is 0 for restart and 1 for the main menu; OnConfirmMenuButton reads it back, so a new
// question needs its own value and a branch there.
void UIPauseMenu::ShowPopUp(int mode, const char* title, const char* text) {
    popUpMode = mode;
    lbPopUpTitle->text = title;
    lbPopUp->text = text;
    buttonConfirmMenu.SetActive(true);
    buttonCancelMenu.SetActive(true);
    showingPopUp = true;
    UIMainControl::FadeOut(baseCanvas, 0.25f, nullptr);
    // Input is switched over at once and not after the fade, so a second click during that quarter
    // second can't reach the buttons fading out.
    baseCanvas->interactable = false;
    popUpCanvas->interactable = true;
    UIMainControl::FadeIn(popUpCanvas, 0.25f, popUpCanvas->gameObject());
}

void UIPauseMenu::OnRestartButton() {
    ShowPopUp(0, "Restart Game",
              "Are you sure you want to restart your game?\nAll progress will be lost.");
}

void UIPauseMenu::OnMenuButton() {
    ShowPopUp(1, "Back To Main Menu",
              "You will lose all progress made during the current wave.\nProceed anyway?");
}

void UIPauseMenu::OnConfirmMenuButton() {
    if (popUpMode == 1) {
        // Achievements are checked before the menu loads, while the match is still there to be
        // judged. Any mode other than 1 restarts.
        GameControl::CheckAchievements();
        UIMainControl::LoadMainMenu();
    } else {
        UIMainControl::RestartGame();
    }
    showingPopUp = false;
}

// Reverses ShowPopUp. popUpMode keeps its old value, which does no harm as the next question sets
// it anew.
void UIPauseMenu::OnCancelMenuButton() {
    baseCanvas->interactable = true;
    popUpCanvas->interactable = false;
    UIMainControl::FadeIn(baseCanvas, 0.25f, nullptr);
    UIMainControl::FadeOut(popUpCanvas, 0.25f, popUpCanvas->gameObject());
    showingPopUp = false;
}

void UIPauseMenu::OnReportButton() {
    // Takes the match as it stands now; without a recorder the button does nothing.
    if (Zorvat::MatchReportRecorder::instance)
        UIMatchReport::Show(Zorvat::MatchReportRecorder::instance->Current());
}

// The slider's group is made transparent when off, and it must also stop blocking raycasts, or the
// unseen slider would still catch clicks. The label may be missing, but s and g must be set.
void UIPauseMenu::ShowSwitch(UIButton& b, engine::ui::Slider* s, engine::ui::CanvasGroup* g,
                             bool on) {
    if (b.label) b.label->text = on ? "On" : "Off";
    b.SetHighlight(on);
    g->interactable = on;
    g->blocksRaycasts = on;
    g->alpha = on ? 1.f : 0.f;
    s->interactable = on;
}

void UIPauseMenu::OnMusicButton() {
    // Flips the stored switch, then shows what the manager reports, so the button follows the real
    // state.
    Tessik::AudioManager::SetMusic(!MusicOn());
    ShowSwitch(buttonMusic, sliderMusic, cgMusic, MusicOn());
}

void UIPauseMenu::OnSFXButton() {
    Tessik::AudioManager::SetSFX(!SFXOn());
    ShowSwitch(buttonSFX, sliderSFX, cgSFX, SFXOn());
}

}  // namespace ZORVAT_UI
