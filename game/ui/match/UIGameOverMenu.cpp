/*
 * Shows the final score and leads on from a finished match. Show stops game time, fills the labels
 * from one GameScore and fades the window in. The Continue, Restart and Main Menu handlers set the
 * time scale back to 1 before they hand over to the scene change, while the report opens with time
 * still stopped. Update adds the R key as a second way to the report.
 */
#include "game/ui/match/UIGameOverMenu.h"

#include <cstdio>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameControl.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIMatchReport.h"

namespace ZORVAT_UI {

using Tessik::GameControl;

UIGameOverMenu* UIGameOverMenu::Create(engine::GameObject* canvas) {
    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "GameOverMenu", {420.f, 400.f}, &window);
    auto* m = root->AddComponent<UIGameOverMenu>();
    auto line = [&](const char* name, float y, float size) {
        engine::ui::Text* t = UIStyle::Label(name, window, {20.f, y}, {380.f, 32.f}, "", size);
        t->hAlign = engine::ui::HAlign::Center;
        return t;
    };
    m->txtTitle = line("Title", 18.f, 32.f);
    m->txtTitle->color = UIStyle::kAccent;
    m->lbScore = line("ScoreText", 76.f, 20.f);
    m->lbNetworth = line("NetworthText", 110.f, 20.f);
    m->lbSpeed = line("SpeedText", 144.f, 20.f);
    m->lbBossBonus = line("BossBonusText", 178.f, 20.f);
    m->lbTotalScore = line("TotalScoreText", 222.f, 26.f);
    // The three buttons are 116 wide and start 132 apart, which leaves gaps of 16; the last ends
    // at 400 and so keeps the 20 margin of the 420 wide window.
    auto button = [&](const char* name, float x, const char* text, const char* tip) {
        return UIButton(
            UIStyle::ButtonAt(name, window, {x, 326.f}, {116.f, 54.f}, text, nullptr, tip));
    };
    m->buttonReport =
        UIButton(UIStyle::ButtonAt("ReportButton", window, {90.f, 268.f}, {240.f, 44.f}, "Report",
                                   nullptr, "How the match went, in charts (R)"));
    m->buttonContinue = button("ContinueButton", 20.f, "Continue", "Continue to the next scene");
    m->buttonRestart = button("RestartButton", 152.f, "Restart", "Play this map again");
    m->buttonMenu = button("MenuButton", 284.f, "Main Menu", "Back to the main menu");
    return m;
}

void UIGameOverMenu::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIGameOverMenu::OnDestroy() {
    UnregisterInstance();
}

void UIGameOverMenu::Start() {
    buttonContinue.Init();
    buttonRestart.Init();
    buttonMenu.Init();
    buttonReport.Init();
    buttonReport.OnClick([this] { OnReportButton(); });
    buttonContinue.OnClick([this] { OnContinueButton(); });
    buttonRestart.OnClick([this] { OnRestartButton(); });
    buttonMenu.OnClick([this] { OnMainMenuButton(); });
    // The window is switched off only while fully transparent, so one that has already begun to
    // fade in before Start stays on.
    if (canvasGroup->alpha <= 0.f) thisObj->SetActive(false);
}

// Commas go in from the right, so earlier positions stay valid. For 1234567 they land at index 4
// and then 1; the next index, -2, ends the loop. Three digits give index 0, which adds no leading
// comma. The sign is put back last so that it never counts as a digit.
std::string UIGameOverMenu::Grouped(long value) {
    std::string digits = std::to_string(std::labs(value));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return (value < 0 ? "-" : "") + digits;
}

void UIGameOverMenu::Show(bool playerWon) {
    // Time stops before the instance check, so the match halts even when there is no menu to show.
    engine::Time::timeScale = 0.f;
    if (!instance) return;
    UIGameOverMenu& m = *instance;
    const Zorvat::GameScore s = GameControl::GetGameScore();
    m.txtTitle->text = playerWon ? "Level Cleared!" : "Game Over!";
    m.lbScore->text = "Your score: " + Grouped(s.score);
    std::string net = "Networth Bonus: +" + std::to_string(s.worthBonus);
    // Development builds also show the two parts of the bonus: a bonus of 300 with a tower value
    // of 200 and a gold value of 100 reads "+300 (200+100)".
    if (Zorvat::ZorBuildSetting::IsDevelopmentBuild() && s.worthBonus > 0)
        net += " (" + std::to_string(s.towerValue) + "+" + std::to_string(s.goldValue) + ")";
    m.lbNetworth->text = net;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Speed Multiplier: x%.1f", static_cast<double>(s.speedMul));
    m.lbSpeed->text = buf;
    m.lbBossBonus->text = "Bonus Wave: " + std::to_string(s.bossBonus);
    m.lbTotalScore->text = "Total Score: " + Grouped(s.totalScore);
    // Continue leads on only where the scene names a next one.
    const bool hasNext = GameControl::instance && !GameControl::instance->nextScene.empty();
    m.buttonContinue.SetTappable(hasNext);
    isOn = true;
    m.FadeIn(0.25f);
}

void UIGameOverMenu::Hide() {
    if (instance) instance->FadeOut(0.25f);
}

void UIGameOverMenu::OnContinueButton() {
    // Show left the global time scale at 0, so it is restored before the next scene is asked for.
    engine::Time::timeScale = 1.f;
    GameControl::LoadNextScene();
}

void UIGameOverMenu::OnRestartButton() {
    engine::Time::timeScale = 1.f;
    UIMainControl::RestartGame();
}

void UIGameOverMenu::Update() {
    // The report must not be open already, or another press of R would show it a second time.
    if (isOn && IsShown() && !UIMatchReport::IsActive() && engine::Input::GetKeyDown(SDLK_r))
        OnReportButton();
}

void UIGameOverMenu::OnReportButton() {
    if (!Zorvat::MatchReportRecorder::instance) return;
    Zorvat::MatchReport r = Zorvat::MatchReportRecorder::instance->Current();
    // This marks a local copy as finished; the recorder's own report keeps its flag.
    r.finished = true;
    UIMatchReport::Show(r);
}

void UIGameOverMenu::OnMainMenuButton() {
    engine::Time::timeScale = 1.f;
    UIMainControl::LoadMainMenu();
}

}  // namespace ZORVAT_UI
