/*
 * Keeps the match display up to date in two ways. Events subscribed in OnEnable push changes of
 * lives, wave, resources and loading, while Update polls the countdown, interest, speed and score
 * text each frame. Start calls the same event handlers once, so the display is right before the
 * first event arrives. The next-wave and fast-forward buttons do not change the match themselves
 * but submit MatchCommands. The leak feedback and the counting score run as routines across
 * frames.
 */
#include "game/ui/match/UIHUD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/command/MatchCommands.h"
#include "game/core/DifficultyTable.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/Rounding.h"
#include "game/core/ZorBuildSetting.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIWaveTexts.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace ZORVAT_UI {

using Tessik::GameControl;
using Zorvat::SpawnManager;
using Zorvat::ZorMode;

void UIHUD::Awake() {
    RegisterInstance();
    SetupPanel();
    // The HUD has no fade-in of its own, so it is made fully visible at once.
    canvasGroup->alpha = 1.f;
}

void UIHUD::OnDestroy() {
    UnregisterInstance();
}

void UIHUD::OnEnable() {
    // The handlers capture this, so each token must be given back in OnDisable; a subscription
    // left behind could call into a HUD that no longer exists.
    lifeToken_ = GameControl::onLifeE.Subscribe([this](int v) { OnLife(v); });
    newWaveToken_ = SpawnManager::onNewWaveE.Subscribe([this](int w) { OnNewWave(w); });
    enableToken_ = SpawnManager::onEnableSpawnE.Subscribe([this] { OnEnableSpawn(); });
    rscToken_ = Tessik::ResourceManager::onRscChangedE.Subscribe(
        [this](std::vector<int>) { OnResourceChanged(); });
    loadToken_ = Zorvat::ZorSave::onLoadE.Subscribe([this] { OnLoad(); });
}

void UIHUD::OnDisable() {
    GameControl::onLifeE.Unsubscribe(lifeToken_);
    SpawnManager::onNewWaveE.Unsubscribe(newWaveToken_);
    SpawnManager::onEnableSpawnE.Unsubscribe(enableToken_);
    Tessik::ResourceManager::onRscChangedE.Unsubscribe(rscToken_);
    Zorvat::ZorSave::onLoadE.Unsubscribe(loadToken_);
}

void UIHUD::Start() {
    lbTimerScreen->gameObject()->SetActive(false);
    lbTimer->text = "";
    butSpawn.Init();
    butFF.Init();
    butSpawnInfo.Init();
    butSpawn.OnClick([this] { OnSpawnButton(); });
    butFF.OnClick([this] { OnFFButton(); });
    butSpawnInfo.OnClick([this] { OnSpawnInfoButton(butSpawnInfo.rootObj, -1); });
    butWaveList.OnClick([this] { OnWaveListButton(); });
    butPause.OnClick([this] { OnPauseMenuButton(); });
    SetFFIcon(false);
    butSpawn.SetActive(false);  // shown only when the spawn manager allows a call

    // The life total is passed where a change is expected. Being zero or more, it sets the counter
    // without starting the leak feedback.
    OnLife(GameControl::GetPlayerLife());
    // A resumed match was loaded before this first frame: its wave, not the first.
    OnNewWave(std::max(1, SpawnManager::GetCurrentWaveID() + 1));
    OnResourceChanged();
    // This has to follow OnNewWave, which hides the next-wave button once the game has started;
    // here it comes back if the mode allows it.
    OnEnableSpawn();
    if (ZorMode::InCampaign())
        lbGameMode->text = "GameMode: Campaign-" + std::to_string(ZorMode::campaign);
    else
        lbGameMode->text =
            std::string("GameMode: ") + (ZorMode::InClassicMode() ? "Classic" : "Express");
    if (const auto* d = Zorvat::FindDifficultyInfo(ZorMode::GetBasicDifficulty()))
        lbDifficulty->text = "Difficulty: " + std::string(d->label);
    if (!ZorMode::InCampaign()) StartRoutine(ScoreRoutine());
    scoreObj->SetActive(!ZorMode::InCampaign());
    // This runs last because it replaces the wave button's content set above, with an ability
    // given by hand instead of the one from the wave data.
    if (ZorMode::InDevMode() && ZorMode::InClassicMode()) UpdateWaveButton(56, 7);
}

// The counter always shows the total held by GameControl; the argument only decides on the
// feedback. A change of -3 shows "-3" beside it, while zero or a gain shows nothing more.
void UIHUD::OnLife(int change) {
    lbLife->text = std::to_string(GameControl::GetPlayerLife());
    if (change >= 0 || !lbLifeLoss) return;
    lbLifeLoss->text = std::to_string(change);
    // A second leak during the animation restarts it from the beginning. Two running at once would
    // write different colours to the same widgets.
    if (leakRoutine_) StopRoutine(leakRoutine_);
    leakRoutine_ = StartRoutine(LeakRoutine());
}

engine::Routine UIHUD::LeakRoutine() {
    // Real time, so the feedback also ends while the game is paused or over.
    constexpr double kDuration = 0.9;
    const double start = engine::Time::realtime;
    lbLifeLoss->gameObject()->SetActive(true);
    for (engine::ui::Image* edge : leakEdges) edge->gameObject()->SetActive(true);
    while (true) {
        // Halfway, at 0.45 seconds, k is 0.5: the loss text has alpha 127 and has risen from 7 to
        // 0, and the edges have alpha 85. The last pass runs with k at 1, which leaves the counter
        // in its normal text colour.
        const float k =
            static_cast<float>(std::min((engine::Time::realtime - start) / kDuration, 1.0));
        lbLife->color = UIStyle::kBad.Lerp(UIStyle::kText, k);
        lbLifeLoss->color = UIStyle::kBad.WithAlpha(static_cast<uint8_t>(255.f * (1.f - k)));
        engine::ui::RectOf(lbLifeLoss->gameObject())->anchoredPosition.y = 7.f - 14.f * k;
        for (engine::ui::Image* edge : leakEdges)
            edge->color = UIStyle::kBad.WithAlpha(static_cast<uint8_t>(170.f * (1.f - k)));
        if (k >= 1.f) break;
        co_await engine::NextFrame();
    }
    lbLifeLoss->gameObject()->SetActive(false);
    for (engine::ui::Image* edge : leakEdges) edge->gameObject()->SetActive(false);
    // Clearing the id tells OnLife that no routine is left to stop.
    leakRoutine_ = {};
}

void UIHUD::OnResourceChanged() {
    if (!lbRscList.empty())
        lbRscList[0]->text = std::to_string(Tessik::ResourceManager::GetResourceValue(0));
}

void UIHUD::OnLoad() {
    // A change of 0 refreshes the counter without the leak feedback.
    OnLife(0);
    OnResourceChanged();
    OnNewWave(SpawnManager::GetCurrentWaveID() + 1);
}

void UIHUD::OnNewWave(int waveID) {
    // The -1 asks UpdateWaveButton to look the ability up. Before the game starts the next-wave
    // button stays as it is, so that the player can still call the first wave.
    UpdateWaveButton(waveID, -1);
    if (GameControl::IsGameStarted()) butSpawn.SetActive(false);
}

// Waves count from 1 on screen and from 0 in the spawn data, so wave 1 reads entry 0. A negative a
// takes the ability from that entry, and any other value overrides it.
void UIHUD::UpdateWaveButton(int w, int a) {
    const int idx = w - 1;
    const std::string type = Zorvat::ZorSpawnInfo::GetWaveType(idx);
    const int ability = a < 0 ? static_cast<int>(Zorvat::ZorSpawnInfo::GetWaveAbility(idx)) : a;
    const int typeIndex = Zorvat::ZorSpawnInfo::GetWaveTypeIndex(idx);
    butSpawnInfo.label->text = std::to_string(w);
    std::string alt = type;
    if (ability != 0) alt += "\n(" + UIWaveTexts::AbilityEnumName(ability) + ")";
    butSpawnInfo.labelAlt->text = alt;
    auto creep = UIMainControl::GetCreepIcon(typeIndex);
    auto icon = UIMainControl::GetCAbilityIcon(ability);
    butSpawnInfo.imgRoot->sprite = creep;
    // Without a creep picture only the drawing stops, while a missing ability icon switches its
    // whole object off.
    butSpawnInfo.imgRoot->enabledDraw = static_cast<bool>(creep);
    butSpawnInfo.imgIcon->sprite = icon;
    butSpawnInfo.imgIcon->gameObject()->SetActive(static_cast<bool>(icon));
    engine::Log::Info("wave " + std::to_string(w) + " " + UIWaveTexts::AbilityEnumName(ability) +
                      " " + (icon ? icon->name : std::string("none")) + " " +
                      std::to_string(ability));
}

void UIHUD::OnEnableSpawn() {
    const bool campaignDone = ZorMode::InCampaign() && Zorvat::SpawnManager::IsAllWaveCleared();
    // This only ever shows the button. Hiding it is left to Start, OnNewWave and OnSpawnButton.
    if (!ZorMode::InRushMode() && !campaignDone) butSpawn.SetActive(true);
}

void UIHUD::OnSpawnButton() {
    if (GameControl::IsGameOver()) return;
    // Hiding comes first: it stops a second click from asking for another wave, and if the command
    // enables spawning at once the button is not hidden again afterwards.
    butSpawn.SetActive(false);
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::NextWave());
}

void UIHUD::SetFFIcon(bool on) {
    if (butFF.imgHighlight) butFF.imgHighlight->gameObject()->SetActive(on);
    if (butFF.imgIcon) butFF.imgIcon->color = on ? engine::Color{255, 220, 90} : engine::Color{};
}

bool UIHUD::IsFastForward() {
    // A scale of 0 means stopped time and does not count as fast-forward.
    return engine::Time::timeScale != 1.f && engine::Time::timeScale != 0.f;
}

void UIHUD::OnFFButton() {
    if (GameControl::GetGameState() != Tessik::_GameState::Play) return;
    butFF.Init();
    // Any speed other than 1 goes back to 1, so the button works as a toggle even when something
    // else set the speed.
    if (engine::Time::timeScale != 1.f) {
        SetFFIcon(false);
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::TimeScale(1.f));
    } else {
        SetFFIcon(true);
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::TimeScale(
            Zorvat::ZorBuildSetting::IsDevelopmentBuild() ? 4.5f : 2.5f));
    }
}

void UIHUD::CancelFastForward() {
    if (!instance) return;
    instance->SetFFIcon(false);
    // The icon is cleared in every case, but the speed is reset only when fast-forward is really
    // on. A scale of 0 is left alone, so that a paused match does not start to run.
    if (engine::Time::timeScale != 1.f && engine::Time::timeScale != 0.f)
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::TimeScale(1.f));
}

void UIHUD::OnPauseMenuButton() {
    UIMainControl::PauseGame();
}

void UIHUD::OnSpawnInfoButton(engine::GameObject*, int) {
    engine::Log::Info("spawn");
    UIWaveInfo::Show();
}

void UIHUD::OnWaveListButton() {
    UIWaveDisplay::Show();
}

void UIHUD::Update() {
    const float t = SpawnManager::GetTimeUntilNextWave();
    if (t > 0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "Next Wave in %.1fs", static_cast<double>(t));
        lbTimer->text = buf;
    } else {
        lbTimer->text = "";
    }
    engine::GameObject* bg = lbTimerScreen->gameObject();
    // The background is switched only when its state has to change, not on every frame.
    if (bg->activeSelf() != (t > 0)) bg->SetActive(t > 0);
    const float dur = GameControl::GetInterestDuration();
    // The bar fills as the timer runs down: 3 seconds left of 10 give 0.7. A duration of zero
    // leaves it empty and avoids the division.
    interestSlider->value = dur > 0 ? 1.f - GameControl::GetInterestTimer() / dur : 0.f;
    // A paused or finished match keeps showing the speed it was played at.
    if (engine::Time::timeScale > 0.f) {
        char speed[16];
        // The %g format drops needless zeros, giving "x1" and "x2.5".
        std::snprintf(speed, sizeof speed, "x%g", static_cast<double>(engine::Time::timeScale));
        lbSpeed->text = speed;
    }
    lbScore->text = (useScoreIcon ? "" : "Score: ") + std::to_string(static_cast<int>(score));
}

engine::Routine UIHUD::ScoreRoutine() {
    co_await engine::NextFrame();
    while (true) {
        const float target = static_cast<float>(Zorvat::ZorScoreManager::GetScore());
        if (score != target) {
            // Each frame closes 5% of the gap or one point, whichever is more: a gap of 100 moves
            // by 5 and a gap of 10 by 1. With the 5% alone a gap of 8 would move by 0.4, be
            // rounded back and never close. The cap at 1 prevents overshooting.
            const float step = std::max(0.05f, std::abs(1.f / (target - score)));
            score += (target - score) * std::min(step, 1.f);
            score = static_cast<float>(Zorvat::RoundHalfToEven(score));
        }
        // The wait stands outside the test so that the loop also gives up control when the score
        // has caught up.
        co_await engine::NextFrame();
    }
}

}  // namespace ZORVAT_UI
