// The pause menu's layout: title, the actions, the two sound rows, and the confirmation
// pop-up over the same window.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIPauseMenu.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

// Builds the tree in one go and hands each widget to the menu's fields as it is made. The window
// holds two stretched siblings, the main page and the confirmation pop-up, each with its own
// CanvasGroup, so one can be faded or blocked without touching the other. Positions are in window
// units with y growing downwards.
UIPauseMenu* UIPauseMenu::Create(engine::GameObject* canvas) {
    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "PauseMenu", {380.f, 516.f}, &window);
    auto* m = root->AddComponent<UIPauseMenu>();

    engine::GameObject* page = engine::ui::CreateWidget("MainPage", window);
    RectOf(page)->Stretch();
    m->baseCanvas = page->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Text* title =
        UIStyle::Label("Title", page, {20.f, 14.f}, {340.f, 40.f}, "Paused", 28.f);
    title->hAlign = engine::ui::HAlign::Center;
    // Centres a 240 wide button in the 380 wide window: 70 + 240 + 70. The callers step y by 58,
    // which leaves 10 between buttons 48 high.
    auto action = [&](const char* name, float y, const char* text, const char* tip) {
        return UIButton(
            UIStyle::ButtonAt(name, page, {70.f, y}, {240.f, 48.f}, text, nullptr, tip));
    };
    m->buttonResume = action("ResumeButton", 66.f, "Resume", "Resume (P, Esc)");
    m->buttonRestart = action("RestartButton", 124.f, "Restart", "Restart the match");
    m->buttonMenu = action("MenuButton", 182.f, "Main Menu", "Back to the main menu");
    m->buttonHelp = action("HelpButton", 240.f, "How to Play", "The help pages (H)");
    m->buttonReport = action("ReportButton", 298.f, "Report", "The match so far, in charts (R)");

    // Takes the button, slider and group by reference, so one lambda fills the fields of either
    // row. The name is both the visible label and the prefix of the widget names, so "Sound" gives
    // SoundLabel, SoundButton and SoundSlider although the fields say SFX.
    auto soundRow = [&](const char* name, float y, UIButton& button, engine::ui::Slider*& slider,
                        engine::ui::CanvasGroup*& group) {
        UIStyle::Label(std::string(name) + "Label", page, {24.f, y}, {80.f, 40.f}, name, 18.f);
        button = UIButton(UIStyle::ButtonAt(std::string(name) + "Button", page, {104.f, y},
                                            {64.f, 40.f}, "On", nullptr,
                                            std::string("Switch the ") + name + " on or off"));
        engine::GameObject* s = engine::ui::CreateWidget(std::string(name) + "Slider", page);
        // The 16 high slider is centred in the 40 high row: (40 - 16) / 2 = 12.
        RectOf(s)->SetAnchor({0.f, 0.f}, {184.f, y + 12.f}, {170.f, 16.f});
        slider = s->AddComponent<engine::ui::Slider>();
        s->AddComponent<engine::ui::SliderInput>();
        // The group sits on the slider alone, so changing it leaves the row's label and switch as
        // they are.
        group = s->AddComponent<engine::ui::CanvasGroup>();
    };
    soundRow("Music", 378.f, m->buttonMusic, m->sliderMusic, m->cgMusic);
    soundRow("Sound", 432.f, m->buttonSFX, m->sliderSFX, m->cgSFX);

    engine::GameObject* pop = engine::ui::CreatePanel("PopUp", window, UIStyle::kModal, 8.f);
    RectOf(pop)->Stretch();
    m->popUpCanvas = pop->AddComponent<engine::ui::CanvasGroup>();
    // Title and text start empty because the restart and main menu questions share this pop-up.
    m->lbPopUpTitle = UIStyle::Label("PopUpTitle", pop, {20.f, 30.f}, {340.f, 40.f}, "", 26.f);
    m->lbPopUpTitle->hAlign = engine::ui::HAlign::Center;
    m->lbPopUp = UIStyle::Label("PopUpText", pop, {24.f, 90.f}, {332.f, 140.f}, "", 18.f);
    m->lbPopUp->hAlign = engine::ui::HAlign::Center;
    m->buttonConfirmMenu = UIButton(UIStyle::ButtonAt(
        "ConfirmButton", pop, {40.f, 320.f}, {140.f, 50.f}, "Confirm", nullptr, "Confirm (Enter)"));
    m->buttonCancelMenu = UIButton(UIStyle::ButtonAt(
        "CancelButton", pop, {200.f, 320.f}, {140.f, 50.f}, "Cancel", nullptr, "Cancel (Esc)"));
    return m;
}

}  // namespace ZORVAT_UI
