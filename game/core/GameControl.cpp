/*
 * Runs one match from scene load to its end. Awake and Start set up the scene, clock, paths, layer
 * masks and any saved game; from then on creeps reaching the end take lives through
 * OnUnitReachDestination while InterestRoutine pays gold. The match ends in one of two coroutines,
 * LossSequence when lives hit zero or WinSequence through GameWon, and both store the score before
 * raising onGameOverE. The static functions that need the controller check `instance` first, so
 * without one they return a default or do nothing. Counters, masks and the match clock are static
 * and outlive the controller, so they are set again per match.
 */
#include "game/core/GameControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/PlatformTD.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ResourceManager.h"
#include "game/core/Rounding.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"

namespace Tessik {

using Zorvat::ObjectPoolManager;
using Zorvat::SpawnManager;
using Zorvat::ZorLogic;
using Zorvat::ZorMode;

// The match clock is not among these counters: Awake zeroes gameDuration itself, and StartGame
// does so again when no save exists.
void GameControl::ResetMatchCounters() {
    TrickeryClones = 0;
    ActiveTowerCount = 0;
    TowerMaxCount = 0;
}

// Registers the instance before anything else, because the static functions do nothing until
// `instance` is set. The order of the Init calls below matters too: mode first, then pools,
// builder, paths and platforms.
void GameControl::Awake() {
    RegisterInstance();
    thisT = transform();
    engine::Time::targetFrameRate = 60;
    engine::Time::fixedDeltaTime = timeStep;

    if (auto* ledger = gameObject()->GetComponent<ResourceManager>()) ResourceManager::Init(ledger);
    ResetMatchCounters();
    gameDuration = 0.f;
    // A campaignID of 0 leaves ZorMode::campaign as it was.
    if (campaignID > 0) ZorMode::campaign = campaignID;

    // The mode is passed as one number: gameMode's own value, plus 2 in dev mode. A gameMode of
    // value 1 with devMode on gives 3.
    ZorLogic::Init(static_cast<int>(gameMode) + (devMode ? 2 : 0));
    Zorvat::ZorLeaderBoard::LoadLocalList();
    ObjectPoolManager::Init();
    // Build manager, then the paths, then the platforms in list order.
    if (BuildManager::instance) BuildManager::instance->Init();
    for (Zorvat::PathTD* path : engine::FindObjectsOfType<Zorvat::PathTD>()) path->Init();
    if (BuildManager::instance)
        for (const auto& platform : BuildManager::instance->buildPlatforms)
            if (platform) platform->Init();

    if (loadAudioManager) {
        if (const auto* tpl = engine::Templates::Get("AudioManager"))
            engine::Instantiate(tpl);
        else
            engine::Log::Warning("resource not found: AudioManager");
    }

    // The tutorial appears only in a plain match. A missing ZorTutorial entry reads as 1, so a new
    // player sees it.
    const bool anyModifier = ZorMode::InChaosMode() || ZorMode::InRandomMode() ||
                             ZorMode::InRushMode() || ZorMode::InDevMode();
    if (!anyModifier && engine::Store::Get().GetInt("ZorTutorial", 1) == 1) {
        const char* name = ZorMode::InExpressMode() ? "UITutorial_Express" : "UITutorial_Classic";
        if (const auto* tpl = engine::Templates::Get(name)) engine::Instantiate(tpl);
    }
    // Time scale is global, so a value left by an earlier pause would otherwise carry over into
    // this match.
    engine::Time::timeScale = 1.f;
}

void GameControl::Start() {
    RegisterScenePlacedTowers();
    engine::Physics::IgnoreLayerCollision(kLayerShootObject, kLayerShootObject, true);
    // Each mask is a single bit, the layer's number shifted into place: layer 5 would give 32.
    // GetUnitWithinRange compares masks for equality, so a combination of the two matches neither
    // creeps nor towers.
    maskTower = 1u << kLayerTower;
    maskCreep = 1u << kLayerCreep;
    StartRoutine(InterestRoutine());
    if (enableSaveLoad) Zorvat::ZorSave::Load();
}

void GameControl::FixedUpdate() {
    // The clock counts fixed steps, and only after StartGame and in the Play state, so pauses and
    // the time before the first wave add nothing.
    if (gameStarted && gameState == _GameState::Play) gameDuration += engine::Time::fixedDeltaTime;
}

void GameControl::OnDestroy() {
    ZorMode::EndCampaign();
    UnregisterInstance();
}

void GameControl::DisplayMessage(const std::string& msg) {
    if (onGameMessageE.HasSubscribers()) onGameMessageE.Raise(msg);
}

int GameControl::GetCampaignID() {
    return instance ? instance->campaignID : 0;
}
int GameControl::GetLevelID() {
    return instance ? instance->levelID : 0;
}
bool GameControl::IsGameStarted() {
    return instance && instance->gameStarted;
}
bool GameControl::IsGameOver() {
    return instance && instance->gameState == _GameState::Over;
}
_GameState GameControl::GetGameState() {
    return instance ? instance->gameState : _GameState::Play;
}
void GameControl::PlayerHasWon() {
    if (instance) instance->playerWon = true;
}
bool GameControl::HasPlayerWon() {
    return instance && instance->playerWon;
}
int GameControl::GetPlayerLife() {
    return instance ? instance->playerLife : 0;
}
void GameControl::SetPlayerLife(int val) {
    if (instance) instance->playerLife = val;
}
// Returns -1 when lives are uncapped or there is no controller, so test for it before using the
// value as a limit.
int GameControl::GetPlayerLifeCap() {
    return instance && instance->capLife ? instance->playerLifeCap : -1;
}

// The event carries the requested value, not the change after the cap. With 18 lives, a cap of 20
// and a gain of 5, playerLife becomes 20 and onLifeE gets 5.
void GameControl::GainLife(int value) {
    if (!instance) return;
    instance->playerLife += value;
    if (instance->capLife)
        instance->playerLife = std::min(instance->playerLife, GetPlayerLifeCap());
    if (onLifeE.HasSubscribers()) onLifeE.Raise(value);
}

int GameControl::GetMana() {
    return instance ? instance->mana : 0;
}
int GameControl::GetStartMana() {
    return instance ? instance->startMana : 0;
}
int GameControl::GetTotalMana() {
    return GetMana() + GetStartMana();
}

// Dev mode pins mana at 99 whatever is asked for. The event's 0 tells listeners that the value was
// set rather than gained; GainMana sends the amount instead.
void GameControl::SetMana(int val) {
    if (!instance) return;
    instance->mana = ZorMode::InDevMode() ? 99 : val;
    if (onManaE.HasSubscribers()) onManaE.Raise(0);
}

void GameControl::SetStartMana(int value) {
    if (!instance) return;
    instance->startMana = value;
    if (onManaE.HasSubscribers()) onManaE.Raise(0);
}

void GameControl::GainMana(int val) {
    if (!instance) return;
    // In random mode the mana is added without raising onManaE. A gain of at least 1 also draws an
    // element for the current wave, and a result from 0 to 5 spawns that element's boss; any other
    // result spawns nothing.
    if (ZorMode::InRandomMode()) {
        instance->mana += val;
        if (val >= 1) {
            const int element = ZorLogic::GetRandomElementEssence(SpawnManager::GetCurrentWaveID());
            if (element >= 0 && element <= 5) Zorvat::ZorBossManager::SpawnBoss(element);
        }
        return;
    }
    // Dev mode keeps the fixed amount from SetMana, so gains are dropped here.
    if (ZorMode::InDevMode()) return;
    instance->mana += val;
    if (val >= 1 && onManaE.HasSubscribers()) onManaE.Raise(val);
}

void GameControl::RandomModeDelayGainElement() {
    if (instance) instance->StartRoutine(instance->RandomPickRoutine());
}

// Makes no picks when a save exists. The wave is read after the half-second wait, so the picks
// belong to the wave current at that moment.
engine::Routine GameControl::RandomPickRoutine() {
    if (Zorvat::ZorSave::SaveExist()) co_return;
    co_await engine::Seconds(0.5);
    ZorMode::GetRandomPicks(SpawnManager::GetCurrentWaveID());
}

// Without a controller the answer is true, which is also the field's default.
bool GameControl::ResetTargetAfterShoot() {
    return !instance || instance->resetTargetAfterShoot;
}
void GameControl::SetInterestTimer(float val) {
    if (instance) instance->interestTimer = val;
}
float GameControl::GetInterestTimer() {
    return instance ? instance->interestTimer : 0.f;
}
float GameControl::GetInterestDuration() {
    return instance ? instance->interestDuration : 0.f;
}

// Leaks after the match is over are ignored, so neither end sequence can be disturbed by creeps
// still walking. Lives stop at 0, but the event reports the full cost: 3 lives and a cost of 5
// leave 0 and raise -5.
void GameControl::OnUnitReachDestination(int lifeCost) {
    if (!instance || instance->gameState == _GameState::Over) return;
    SpawnManager::UncheckCleanWave();
    instance->playerLife = std::max(0, instance->playerLife - lifeCost);
    // The wave ID is an index, so adding 1 gives the wave number: a leak at index 53, wave 54,
    // still sets the flag, and one at index 54 does not.
    if (SpawnManager::GetCurrentWaveID() + 1 <= 54) instance->HasLostALife = true;
    if (onLifeE.HasSubscribers()) onLifeE.Raise(-lifeCost);
    if (instance->playerLife <= 0) {
        // The state changes before the coroutine starts, so a second leak in the same frame
        // returns early and cannot start another LossSequence.
        instance->gameState = _GameState::Over;
        instance->StartRoutine(instance->LossSequence());
    }
}

// Keeps the highest count seen: active counts of 4, 7 and 5 leave 7, which CheckAchievements later
// reports.
void GameControl::SetTowerMaxCount() {
    TowerMaxCount = std::max(TowerMaxCount, ActiveTowerCount);
}

float GameControl::GetGameDuration() {
    return gameDuration;
}
void GameControl::SetGameDuration(float dur) {
    gameDuration = dur;
}

void GameControl::StartGame() {
    if (!instance) return;
    instance->gameStarted = true;
    // With a save present the clock keeps its value, so a resumed match goes on counting.
    if (!Zorvat::ZorSave::SaveExist()) gameDuration = 0.f;
}

Zorvat::GameScore GameControl::GetGameScore() {
    return instance ? instance->gameScoreInstance : Zorvat::GameScore{};
}

void GameControl::PauseGame() {
    if (!instance) return;
    instance->gameState = _GameState::Pause;
    engine::Time::timeScale = 0.f;
}

void GameControl::ResumeGame() {
    if (!instance) return;
    instance->gameState = _GameState::Play;
    engine::Time::timeScale = 1.f;
}

void GameControl::LoadNextScene() {
    if (!instance || instance->nextScene.empty()) return;
    Load(instance->nextScene);
}

void GameControl::LoadMainMenu() {
    if (!instance || instance->mainMenu.empty()) return;
    Load(instance->mainMenu);
}

void GameControl::RestartScene() {
    Zorvat::ZorSave::ClearSave();
    engine::Time::timeScale = 1.f;
    engine::SceneManager::ReloadScene();
}

// Resets the time scale because a match left while paused would otherwise load the next scene
// frozen.
void GameControl::Load(const std::string& levelName) {
    engine::Time::timeScale = 1.f;
    engine::SceneManager::LoadScene(levelName);
}

// Ticks once a frame until the wave index passes the mode's last scripted wave, then ends for
// good. The limit is read once, at the start.
engine::Routine GameControl::InterestRoutine() {
    const int limit = Assets::GameModes::ModeTemplate::LastScriptedWave(ZorMode::InExpressMode());
    interestTimer = interestDuration;
    while (SpawnManager::GetCurrentWaveID() <= limit) {
        // Interest runs only while a wave is on and its oldest wave is still clean.
        if (gameState == _GameState::Play && !SpawnManager::InBetweenWave() &&
            SpawnManager::HasCleanWave())
            interestTimer -= engine::Time::deltaTime;
        // This check also runs while the countdown is held, so a timer set to 0 through
        // SetInterestTimer pays on the next pass.
        if (interestTimer <= 0.f) {
            // Pays 2 percent of the gold, rounded: 1234 gives 24.68, so 25, while 20 gives 0.4, so
            // 0. A zero payout still restarts the timer and raises onInterestE.
            const int gain = Zorvat::RoundHalfToEven(ResourceManager::GetResourceValue(0) * 0.02);
            ResourceManager::GainResource({gain, 0}, GoldSource::Interest);
            interestTimer = interestDuration;
            interestGained += gain;
            if (onInterestE.HasSubscribers()) onInterestE.Raise();
            // Nothing gained is nothing to tell.
            if (gain > 0) DisplayMessage("Interest gained - $" + std::to_string(gain));
        }
        co_await engine::NextFrame();
    }
}

// The save goes first, so a lost match cannot be resumed even if the player leaves during the
// waits. The score is stored before onGameOverE, so handlers can read it with GetGameScore.
engine::Routine GameControl::LossSequence() {
    Zorvat::ZorSave::ClearSave();
    co_await engine::NextFrame();
    gameScoreInstance = Zorvat::ZorScoreManager::GameOver();
    co_await engine::NextFrame();
    Zorvat::ZorLeaderBoard::GameOver();
    co_await engine::Seconds(2.0);
    if (onGameOverE.HasSubscribers()) {
        // The achievement check and its onGameWonE event come before onGameOverE, and are skipped
        // when nobody listens for the end.
        CheckAchievements();
        onGameOverE.Raise(playerWon);
    }
}

void GameControl::GameWon() {
    if (instance) instance->StartRoutine(instance->WinSequence());
}

engine::Routine GameControl::WinSequence() {
    // ResumeGame restores normal speed but also sets Play, so Over must be set after it; swapped,
    // the match would count as running.
    ResumeGame();
    gameState = _GameState::Over;
    co_await engine::NextFrame();
    gameScoreInstance = Zorvat::ZorScoreManager::GameOver();
    co_await engine::NextFrame();
    Zorvat::ZorLeaderBoard::GameOver();
    Zorvat::ZorSave::ClearSave();
    co_await engine::Seconds(3.0);
    // Set only after the three-second wait, so HasPlayerWon can still be false while the sequence
    // runs, unless PlayerHasWon was called earlier.
    playerWon = true;
    if (onGameOverE.HasSubscribers()) {
        CheckAchievements();
        onGameOverE.Raise(true);
    }
}

}  // namespace Tessik
