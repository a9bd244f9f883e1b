/*
 * Reports a cleared wave's score in a panel that fades in, holds and fades out, or closes on a
 * tap. The panel is inactive between waves, so its subscription to the score event is taken on the
 * first enable and kept until the object is destroyed. The event handler calls the static Show,
 * which fills the labels, switches the panel on and starts the timed routine.
 */
#include "game/ui/match/UIScoreDisplay.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {
namespace {
// Writes one decimal, so 2 becomes "2.0". A number too long for the buffer is cut off by snprintf
// and does not overrun it.
std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}
constexpr engine::Color kGrey{128, 128, 128};
}  // namespace

UIScoreDisplay* UIScoreDisplay::Create(engine::GameObject* canvas) {
    engine::GameObject* root =
        UIStyle::Panel("ScoreDisplay", canvas, {0.5f, 0.f}, {0.f, 120.f}, {300.f, 176.f});
    auto* d = root->AddComponent<UIScoreDisplay>();
    auto line = [&](const char* name, float y, float size) {
        engine::ui::Text* t = UIStyle::Label(name, root, {10.f, y}, {280.f, 26.f}, "", size);
        t->hAlign = engine::ui::HAlign::Center;
        return t;
    };
    d->labelWave = line("WaveText", 8.f, 20.f);
    d->labelWave->color = UIStyle::kAccent;
    d->labelBaseScore = line("BaseScoreText", 36.f, 17.f);
    d->labelBaseBonus = line("DifficultyText", 62.f, 17.f);
    d->labelCleanBonus = line("CleanText", 88.f, 17.f);
    d->labelSpeedBonus = line("SpeedText", 114.f, 17.f);
    d->labelTotalScore = line("TotalText", 142.f, 19.f);
    // Switched off only after the component is added: the subscription is made in OnEnable, so the
    // panel must have been enabled once or no score would ever open it.
    root->SetActive(false);
    return d;
}

void UIScoreDisplay::Awake() {
    RegisterInstance();
    SetupPanel();
    // Resets x alone, which keeps the panel on its centre anchor at the height given in Create.
    rectT->anchoredPosition = {0.f, rectT->anchoredPosition.y};
}

void UIScoreDisplay::OnDestroy() {
    UnregisterInstance();
    Zorvat::ZorScoreManager::onWaveScoreE.Unsubscribe(token_);
}

// Subscribed from the panel's creation on: the pop-up itself is switched off between waves.
void UIScoreDisplay::OnEnable() {
    // Show activates the panel again for later waves, so without this test each wave would add
    // another handler. The lambda captures nothing and therefore holds no pointer to the panel.
    if (token_ == 0)
        token_ =
            Zorvat::ZorScoreManager::onWaveScoreE.Subscribe([](Zorvat::WaveScore s) { Show(s); });
}

// The subscription stays, since an inactive panel must still hear the next wave's score.
void UIScoreDisplay::OnDisable() {}

void UIScoreDisplay::Show(const Zorvat::WaveScore& s) {
    if (!instance || Zorvat::ZorMode::InCampaign()) return;
    UIScoreDisplay& d = *instance;
    d.labelWave->text = "- Wave " + std::to_string(s.waveIndex) + " Cleared! -";
    d.labelBaseScore->text = "Base Score: " + std::to_string(s.baseScore);
    d.labelBaseBonus->text = "Difficulty Bonus: x" + OneDecimal(s.difficultyMul);
    // Waves past the scripted ones show grey dashes for both bonuses. The last scripted wave
    // itself still takes the other branch.
    if (s.waveIndex > Assets::GameModes::ModeTemplate::ScriptedWaveCount(false)) {
        d.labelCleanBonus->text = "Clean Bonus: -";
        d.labelSpeedBonus->text = "Speed Bonus: -";
        d.labelCleanBonus->color = d.labelSpeedBonus->color = kGrey;
    } else {
        // Lost lives replace the multiplier: missed = 3 reads "3 Lives Lost" in red.
        if (s.missed > 0) {
            d.labelCleanBonus->text = std::to_string(s.missed) + " Lives Lost";
            d.labelCleanBonus->color = engine::Color{255, 0, 0};
        } else {
            d.labelCleanBonus->text = "Clean Bonus: x" + OneDecimal(s.cleanMul);
            d.labelCleanBonus->color = engine::Color{0, 255, 0};
        }
        if (s.speedMul > 0) {
            d.labelSpeedBonus->text = "Speed Bonus: x" + OneDecimal(s.speedMul);
            d.labelSpeedBonus->color = engine::Color{255, 255, 0};
        } else {
            d.labelSpeedBonus->text = "Speed Bonus: -";
            d.labelSpeedBonus->color = kGrey;
        }
    }
    d.labelTotalScore->text = "Total Bonus: " + std::to_string(s.totalBonus);
    d.thisObj->SetActive(true);
    d.StartRoutine(d.ShowRoutine());
}

engine::Routine UIScoreDisplay::ShowRoutine() {
    FadeIn(0.15f);
    // The fades are not awaited, so the three seconds run from the call to FadeIn.
    co_await engine::Seconds(3.0);
    FadeOut(0.15f);
}

// A tap anywhere closes the pop-up at once.
void UIScoreDisplay::Update() {
    if (engine::Input::GetPointer(0)) thisObj->SetActive(false);
}

}  // namespace ZORVAT_UI
