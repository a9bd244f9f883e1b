/*
 * Builds the settings page and ties each control to the place that holds its value:
 * ZorLeaderBoard, the Store, SoundSettings, InterfaceScale or DisplaySettings. Create lays out the
 * widgets, and Start attaches the handlers and shows the current values. A switch handler writes
 * the new value first and then calls a Show... helper that sets the label and highlight, so the
 * panel keeps no copy of the settings. Clearing achievements goes through a pop-up, and popUp_ and
 * editingName decide who gets the keys in Update.
 */
#include "game/ui/frontend/UIM_Setting.h"

#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/kit/DisplaySettings.h"
#include "game/ui/kit/InterfaceScale.h"
#include "game/ui/kit/SoundSettings.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::ZorLeaderBoard;

UIM_Setting* UIM_Setting::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("SettingPanel", canvas);
    MenuLayout::Title(p, "Settings");
    auto* m = p->AddComponent<UIM_Setting>();
    // One line of the page: a label 230 wide with its button 6 units to the right of it. In the
    // right column, at x 500, the button therefore starts at 736. The name row alone asks for the
    // alt form, and UpdateName writes the player's name into labelAlt.
    auto row = [&](const char* name, float x, float y, const char* label, const char* text,
                   const char* tip, bool alt = false) {
        UIStyle::Label(std::string(name) + "Label", p, {x, y}, {230.f, 52.f}, label, 19.f);
        return MenuLayout::Button(name, p, {x + 236.f, y}, {150.f, 52.f}, text, tip, alt);
    };
    constexpr float kLeft = 40.f, kRight = 500.f;
    m->buttonScore = row("ScoreButton", kLeft, 76.f, "Online Score Submission", "Enabled",
                         "Send your results to the global high scores (this run only)");
    m->buttonName = row("NameButton", kLeft, 138.f, "Player Name", "Change",
                        "The name your scores carry", true);
    m->buttonTutorial =
        row("TutorialButton", kLeft, 200.f, "Tutorials", "Enabled", "Tips in your first matches");
    // Adds a slider below the switch and fills the three members passed by reference. For Music at
    // y 262 the slider runs from 320 to 338, clear of the next row at 352.
    auto soundRow = [&](const char* name, float y, const char* label, UIButton& button,
                        engine::ui::Slider*& slider, engine::ui::CanvasGroup*& group) {
        button =
            row((std::string(name) + "Button").c_str(), kLeft, y, label, "On", "Switch on or off");
        engine::GameObject* s = engine::ui::CreateWidget(std::string(name) + "Slider", p);
        RectOf(s)->SetAnchor({0.f, 0.f}, {kLeft + 20.f, y + 58.f}, {366.f, 18.f});
        slider = s->AddComponent<engine::ui::Slider>();
        s->AddComponent<engine::ui::SliderInput>();
        // This may come back null; Start adds a group where there is none.
        group = s->GetComponent<engine::ui::CanvasGroup>();
    };
    soundRow("Music", 262.f, "Music", m->buttonMusic, m->sliderMusic, m->cgMusic);
    soundRow("SFX", 352.f, "Sound Effects", m->buttonSFX, m->sliderSFX, m->cgSFX);

    m->buttonScale = row("ScaleButton", kRight, 76.f, "Interface Scale", "Fit to Window",
                         "The size of every panel, in the menus and the match");
    m->buttonColourBlind = row("ColourBlindButton", kRight, 138.f, "Colour-blind Marks", "Off",
                               "Element colours also carry a letter");
    m->buttonFullscreen =
        row("FullscreenButton", kRight, 200.f, "Fullscreen", "Off", "Fullscreen or a window (F11)");
    m->buttonClearAchievements = row("ClearAchievementsButton", kRight, 262.f, "Achievements",
                                     "Clear", "Lock every achievement and tower record again");
    m->lbStatus =
        UIStyle::Label("Status", p, {kRight, 330.f}, {400.f, 40.f}, "", 17.f, UIStyle::kGood);

    // A child of the panel, so it goes away with it, but with a CanvasGroup of its own so that it
    // can fade separately.
    engine::GameObject* pop =
        UIStyle::Panel("ClearPopUp", p, {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 260.f}, UIStyle::kModal);
    m->popUpCanvas = pop->AddComponent<engine::ui::CanvasGroup>();
    MenuLayout::Title(pop, "Clear Achievements", 520.f);
    engine::ui::Text* warn = UIStyle::Label(
        "PopUpText", pop, {30.f, 70.f}, {460.f, 90.f},
        "Every achievement and tower record will be locked again.\nThis cannot be undone.", 18.f);
    warn->hAlign = engine::ui::HAlign::Center;
    m->buttonConfirmClear = MenuLayout::Button("ConfirmButton", pop, {60.f, 180.f}, {180.f, 52.f},
                                               "Confirm", "Clear them (Enter)");
    m->buttonCancelClear = MenuLayout::Button("CancelButton", pop, {280.f, 180.f}, {180.f, 52.f},
                                              "Cancel", "Keep them (Esc)");
    return m;
}

void UIM_Setting::Awake() {
    RegisterInstance();
    SetupPanel();
    // rectT is used only after SetupPanel. Show sets the same position again each time the page
    // opens.
    rectT->anchoredPosition = {0.f, MenuLayout::kContentTop};
}

void UIM_Setting::OnDestroy() {
    UnregisterInstance();
}

// Buttons are initialised first, because the handlers and the Show... helpers below work on their
// parts.
void UIM_Setting::Start() {
    for (UIButton* b : {&buttonScore, &buttonName, &buttonTutorial, &buttonClearAchievements,
                        &buttonMusic, &buttonSFX, &buttonScale, &buttonColourBlind,
                        &buttonFullscreen, &buttonConfirmClear, &buttonCancelClear})
        b->Init();
    buttonScore.OnClick([this] { OnScoreButton(); });
    buttonName.OnClick([this] { OnNameButton(); });
    buttonTutorial.OnClick([this] { OnTutorialButton(); });
    buttonMusic.OnClick([this] { OnMusicButton(); });
    buttonSFX.OnClick([this] { OnSFXButton(); });
    buttonClearAchievements.OnClick([this] { OnClearAchievementsButton(); });
    buttonConfirmClear.OnClick([this] { OnConfirmClear(); });
    buttonCancelClear.OnClick([this] { OnCancelClear(); });
    buttonScale.OnClick([this] { OnScaleButton(); });
    buttonColourBlind.OnClick([this] { OnColourBlindButton(); });
    buttonFullscreen.OnClick([this] { OnFullscreenButton(); });
    if (buttonTutorial.labelAlt) buttonTutorial.labelAlt->gameObject()->SetActive(false);
    ShowTutorial();
    sliderMusic->onValueChanged = [](float v) { SoundSettings::SetMusicVolume(v); };
    sliderSFX->onValueChanged = [](float v) { SoundSettings::SetSFXVolume(v); };
    // Comparing the address tells which slider owns the group. This has to come before ShowSwitch,
    // which uses the group without a null test.
    for (engine::ui::CanvasGroup** g : {&cgMusic, &cgSFX}) {
        engine::GameObject* obj = (g == &cgMusic ? sliderMusic : sliderSFX)->gameObject();
        if (!*g) *g = obj->AddComponent<engine::ui::CanvasGroup>();
    }
    // The volume is set even when the sound is off, so the slider is already right when it is
    // switched on.
    sliderMusic->SetValue(SoundSettings::MusicVolume());
    sliderSFX->SetValue(SoundSettings::SFXVolume());
    ShowSwitch(buttonMusic, sliderMusic, cgMusic, SoundSettings::MusicOn());
    ShowSwitch(buttonSFX, sliderSFX, cgSFX, SoundSettings::SFXOn());
    ShowDisplay();
    // The pop-up stays inactive until OnClearAchievementsButton fades it in.
    popUpCanvas->gameObject()->SetActive(false);
    // If Show came before Start, the panel is meant to be seen and stays active.
    if (!shown_) thisObj->SetActive(false);
}

// Reads the submission switch and the name again and clears the old status line, so a message
// about cleared achievements doesn't greet the next visit.
void UIM_Setting::Show() {
    if (!instance) return;
    UIM_Setting& m = *instance;
    m.shown_ = true;
    m.rectT->anchoredPosition = {0.f, MenuLayout::kContentTop};
    m.ShowSubmission();
    UpdateName();
    m.lbStatus->text.clear();
    m.FadeIn(0.25f);
}

void UIM_Setting::Hide() {
    if (!instance || !instance->shown_) return;
    instance->shown_ = false;
    // Closes an open question along with the page; otherwise popUp_ would still be set at the next
    // Show and Update would send the keys to the pop-up.
    if (instance->popUp_) instance->OnCancelClear();
    instance->FadeOut(0.25f);
}

// Static, so it can be called without a panel, and then does nothing. Rich text is turned off to
// show the name exactly as typed, and a name that hasn't been set leaves the label empty.
void UIM_Setting::UpdateName() {
    if (!instance || !instance->buttonName.labelAlt) return;
    instance->buttonName.labelAlt->richText = false;
    instance->buttonName.labelAlt->text =
        ZorLeaderBoard::HasPlayerNameBeenSet() ? ZorLeaderBoard::playerName : std::string();
}

// Gives the keys back to this panel after OnNameButton took them away; while the flag is set,
// Update ignores Back.
void UIM_Setting::EndEditingName() {
    if (instance) instance->editingName = false;
}

void UIM_Setting::ShowSubmission() {
    buttonScore.label->text = ZorLeaderBoard::enableSubmission ? "Enabled" : "Disabled";
    buttonScore.SetHighlight(ZorLeaderBoard::enableSubmission);
}

void UIM_Setting::ShowTutorial() {
    // A missing key counts as 1, so tutorials are on until the player turns them off. Any stored
    // value other than 1 reads as off.
    const bool on = engine::Store::Get().GetInt(kTutorialKey, 1) == 1;
    buttonTutorial.label->text = on ? "Enabled" : "Disabled";
    buttonTutorial.SetHighlight(on);
}

// Reads all three display settings again, so their handlers can share it after changing just one.
void UIM_Setting::ShowDisplay() {
    buttonScale.label->text = InterfaceScale::Label(InterfaceScale::Preset());
    const bool marks = DisplaySettings::ColourBlindMarks();
    buttonColourBlind.label->text = marks ? "On" : "Off";
    buttonColourBlind.SetHighlight(marks);
    const bool full = DisplaySettings::Fullscreen();
    buttonFullscreen.label->text = full ? "On" : "Off";
    buttonFullscreen.SetHighlight(full);
}

// Off hides the slider completely. Alpha alone would leave an invisible slider that still catches
// the pointer, hence the interactable and blocksRaycasts flags. The slider's value isn't touched,
// so the volume is the same when the sound comes back.
void UIM_Setting::ShowSwitch(UIButton& b, engine::ui::Slider* s, engine::ui::CanvasGroup* g,
                             bool on) {
    b.label->text = on ? "On" : "Off";
    b.SetHighlight(on);
    s->interactable = on;
    g->interactable = on;
    g->blocksRaycasts = on;
    g->alpha = on ? 1.f : 0.f;
}

void UIM_Setting::OnScoreButton() {
    // Flips the flag in memory; nothing is written to the store here.
    ZorLeaderBoard::enableSubmission = !ZorLeaderBoard::enableSubmission;
    ShowSubmission();
}

void UIM_Setting::OnNameButton() {
    // Set before the name window opens, so that Update already leaves the keys alone.
    editingName = true;
    UIM_NameInput::Show();
}

void UIM_Setting::OnTutorialButton() {
    auto& store = engine::Store::Get();
    // On a first click with no stored key, the read gives 1 and 0 is written; the next click
    // writes 1.
    store.SetInt(kTutorialKey, store.GetInt(kTutorialKey, 1) == 1 ? 0 : 1);
    ShowTutorial();
}

void UIM_Setting::OnMusicButton() {
    SoundSettings::SetMusicOn(!SoundSettings::MusicOn());
    // The state is read back from SoundSettings, so the switch shows what was actually kept.
    ShowSwitch(buttonMusic, sliderMusic, cgMusic, SoundSettings::MusicOn());
}

void UIM_Setting::OnSFXButton() {
    SoundSettings::SetSFXOn(!SoundSettings::SFXOn());
    ShowSwitch(buttonSFX, sliderSFX, cgSFX, SoundSettings::SFXOn());
}

// Only asks; nothing is cleared until OnConfirmClear. popUp_ is set at once, so Enter and Back
// belong to the pop-up while it is still fading in.
void UIM_Setting::OnClearAchievementsButton() {
    popUp_ = true;
    popUpCanvas->interactable = true;
    UIMainControl::FadeIn(popUpCanvas, 0.25f, popUpCanvas->gameObject());
}

void UIM_Setting::OnConfirmClear() {
    // A second click or Enter during the fade-out finds popUp_ already false and clears nothing
    // more.
    if (!popUp_) return;
    // The achievements are loaded before they are reset, so the reset works on loaded data.
    Zorvat::AchievementManager::EnsureLoaded();
    Zorvat::AchievementManager::ResetUserAchievements();
    lbStatus->text = "Achievements and tower records cleared.";
    OnCancelClear();
}

// The one way to close the pop-up, also used after confirming and by Hide, so it must not touch
// the status line that OnConfirmClear has just written.
void UIM_Setting::OnCancelClear() {
    popUp_ = false;
    popUpCanvas->interactable = false;
    UIMainControl::FadeOut(popUpCanvas, 0.25f, popUpCanvas->gameObject());
}

void UIM_Setting::OnScaleButton() {
    // Each click moves one step, to whatever InterfaceScale gives as next after the current
    // preset.
    InterfaceScale::SetPreset(InterfaceScale::Next(InterfaceScale::Preset()));
    ShowDisplay();
}

void UIM_Setting::OnColourBlindButton() {
    DisplaySettings::SetColourBlindMarks(!DisplaySettings::ColourBlindMarks());
    ShowDisplay();
}

void UIM_Setting::OnFullscreenButton() {
    DisplaySettings::SetFullscreen(!DisplaySettings::Fullscreen());
    ShowDisplay();
}

// Keys go to one place at a time: the name window first, then the pop-up, then the page.
void UIM_Setting::Update() {
    if (!shown_ || editingName || UIM_NameInput::IsShown()) return;
    if (popUp_) {
        if (engine::Input::GetBackKeyDown())
            OnCancelClear();
        else if (engine::Input::GetKeyDown(SDLK_RETURN))
            OnConfirmClear();
        // Without this return, the Back press that closes the pop-up would also leave the settings
        // page.
        return;
    }
    if (engine::Input::GetBackKeyDown()) UIM_Main::OnPlay();
}

}  // namespace ZORVAT_UI
