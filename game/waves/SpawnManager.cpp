/*
 * Starts the waves of a match, either through Spawn or when a countdown routine runs out, and
 * tracks them in currentWaveID. Both ways lead to SpawnWaveFinite, which advances the ID, raises
 * the events and starts one SpawnSubWave routine per sub-wave. The spawning flag turns away a
 * second start, and skipped tells a running countdown that Spawn has taken over. Waves come from
 * the fixed waveList or, when the limit is Infinite, are appended from ZorSpawnInfo one at a time.
 */
#include "game/waves/SpawnManager.h"

#include "engine/time/Time.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorMode.h"
#include "game/waves/PathTD.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {

using Tessik::GameControl;

void SpawnManager::Awake() {
    RegisterInstance();
    // The catalogue's damage hooks (Nature, Laser, Hail) count creeps through this query.
    Assets::TowerDefinitions::CatalogueQueries::creepsWithinRange = [](const glm::vec3& pos,
                                                                       float range) {
        std::vector<Unit*> units;
        for (UnitCreep* c : GetCreepWithinRange(pos, range, 0.f, false)) units.push_back(c);
        return units;
    };
}

void SpawnManager::OnEnable() {
    allCreepList = {};
}

void SpawnManager::Start() {
    if (!defaultPath) defaultPath = engine::FindObjectOfType<PathTD>();
    if (spawnLimit == _SpawnLimit::Infinite) {
        waveList = {};
    } else {
        // Makes each ID equal its list position, so FindWave and currentWaveID agree.
        for (size_t i = 0; i < waveList.size(); ++i) waveList[i].waveID = static_cast<int>(i);
    }
    if (ZorMode::InCampaign()) currentWaveID = ZorCampaign::GetStartingWaveID();
    if (autoStart) StartRoutine(AutoStartRoutine());
}

// Adds up the paused time since the latest wave began; SpawnWaveFinite resets it.
void SpawnManager::Update() {
    if (GameControl::GetGameState() == Tessik::_GameState::Pause)
        pauseDuration += engine::Time::deltaTime;
}

void SpawnManager::OnDestroy() {
    // An object that isn't the registered instance must leave the query alone, as it belongs to
    // the one that is.
    if (instance != this) return;
    UnregisterInstance();
    Assets::TowerDefinitions::CatalogueQueries::creepsWithinRange = nullptr;
}

engine::Routine SpawnManager::AutoStartRoutine() {
    co_await engine::Seconds(autoStartDelay);
    Spawn();
}

void SpawnManager::Spawn() {
    if (!instance || GameControl::IsGameOver()) return;
    SpawnManager& m = *instance;
    // A negative ID means no wave has started, so this call also starts the game.
    if (m.currentWaveID < 0) {
        // Development mode opens a Classic match on the first bonus boss wave.
        if (ZorMode::InDevMode() && ZorMode::InClassicMode())
            m.currentWaveID = Assets::GameModes::ModeTemplate::LastScriptedWave(false);
        m.SpawnWaveFinite();
        GameControl::StartGame();
        return;
    }
    // A running countdown sees this and ends without starting a wave of its own.
    m.skipped = true;
    m.spawnCD = m.SpawnWaveFinite();
}

float SpawnManager::SpawnWaveFinite() {
    if (spawning) return 0;
    // Advancing first turns a starting ID of -1 into wave 0.
    currentWaveID += 1;
    spawning = true;
    if (spawnLimit == _SpawnLimit::Infinite) {
        waveList.push_back(ZorSpawnInfo::GetWave(currentWaveID));
    } else if (currentWaveID >= static_cast<int>(waveList.size())) {
        return 0;
    }
    Wave& wave = spawnLimit == _SpawnLimit::Infinite ? waveList.back() : waveList[currentWaveID];
    wave.spawnTime = static_cast<float>(engine::Time::time);
    pauseDuration = 0;
    // In a finite list the last wave raises no timer, as nothing follows it: of ten waves, IDs 0
    // to 8 do.
    if (spawnMode == _SpawnMode::Continous &&
        (spawnLimit == _SpawnLimit::Infinite ||
         currentWaveID < static_cast<int>(waveList.size()) - 1) &&
        onSpawnTimerE.HasSubscribers())
        onSpawnTimerE.Raise(wave.duration);

    // The routines find their wave by number: the list may move under them.
    const int waveID = wave.waveID;
    const float duration = wave.duration;
    const std::vector<SubWave> subWaves = wave.subWaveList;
    for (const SubWave& subWave : subWaves) StartRoutine(SpawnSubWave(waveID, subWave));
    // Listeners get a number counted from one, so wave ID 0 is announced as 1.
    if (onNewWaveE.HasSubscribers()) onNewWaveE.Raise(currentWaveID + 1);
    return duration;
}

void SpawnManager::StartCountDownToNextWave() {
    if (instance) instance->StartRoutine(instance->DelaySpawnWaveFinite(1));
}

engine::Routine SpawnManager::DelaySpawnWaveFinite(int inc) {
    timeUntilNextWave =
        static_cast<float>(ZorSpawnInfo::GetDurationToNextWave(currentWaveID + inc));
    // Clears what an earlier Spawn left set; otherwise the loop would quit on its first pass.
    skipped = false;
    while (timeUntilNextWave > 0) {
        if (skipped) {
            timeUntilNextWave = 0;
            co_return;
        }
        timeUntilNextWave -= engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    timeUntilNextWave = 0;
    // Once the match is over no further wave starts.
    if (!skipped && !GameControl::IsGameOver()) SpawnWaveFinite();
}

// -1 stands for no fixed total, and also for no manager.
int SpawnManager::GetTotalWaveCount() {
    if (!instance || instance->spawnLimit == _SpawnLimit::Infinite) return -1;
    return static_cast<int>(instance->waveList.size());
}

// Express mode is cleared from wave ID 29 on; outside campaign and express this stays false.
bool SpawnManager::IsAllWaveCleared() {
    if (ZorMode::InCampaign()) return ZorCampaign::IsAllWaveCleared(GetCurrentWaveID());
    if (ZorMode::InExpressMode()) return GetCurrentWaveID() > 28;
    return false;
}

// The pointer goes stale once waveList grows and reallocates, so look the wave up again rather
// than keep it.
Wave* SpawnManager::FindWave(int waveID) {
    for (Wave& wave : waveList)
        if (wave.waveID == waveID) return &wave;
    return nullptr;
}

}  // namespace Zorvat
