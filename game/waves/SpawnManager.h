// Runs the waves of a match: starts each wave, puts its creeps on the map one by one, keeps the
// live-creep registry, notices cleared waves, hands out their rewards and counts down to the
// next wave. Also puts summoned bosses on the map.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/waves/CreepSpritePair.h"
#include "game/waves/Wave.h"

namespace Zorvat {

class UnitCreep;
class PathTD;

class SpawnManager : public engine::Component, public Zorvat::SceneSingleton<SpawnManager> {
  public:
    enum class _SpawnMode : int { Continous = 0, WaveCleared = 1, Round = 2 };
    enum class _SpawnLimit : int { Finite = 0, Infinite = 1 };

    using NewWaveHandler = engine::Event<int>::Handler;
    using WaveClearedHandler = engine::Event<>::Handler;
    using EnableSpawnHandler = engine::Event<>::Handler;
    using SpawnTimerHandler = engine::Event<float>::Handler;
    using BeatWaveHandler = engine::Event<float>::Handler;
    static inline engine::Event<int> onNewWaveE;  // the 1-based number of the wave started
    static inline engine::Event<> onWaveClearedE;
    static inline engine::Event<> onEnableSpawnE;      // the player may call the next wave
    static inline engine::Event<float> onSpawnTimerE;  // Continous only: seconds to the next wave
    static inline engine::Event<float> onBeatWaveE;    // the match duration so far

    // Scene values; a match scene runs Infinite and WaveCleared.
    const engine::ObjectTemplate* creepTemplate = nullptr;
    _SpawnMode spawnMode = _SpawnMode::WaveCleared;
    _SpawnLimit spawnLimit = _SpawnLimit::Infinite;
    bool allowSkip = true;
    bool autoStart = false;
    float autoStartDelay = 5;
    bool procedurallyGenerateWave = false;  // carried
    engine::Ref<PathTD> defaultPath;

    int currentWaveID = -1;  // 0-based index of the latest wave started
    bool spawning = false;
    int activeUnitCount = 0;  // creeps of all waves on the map
    int totalSpawnCount = 0;  // also the next creep's instanceID
    int waveClearedCount = 0;
    std::vector<Wave> waveList;  // waves not yet cleared, oldest first
    // Every creep put on the map, in spawn order, until it is cleared after its death.
    static inline std::vector<engine::Ref<UnitCreep>> allCreepList;
    float pauseDuration = 0;  // seconds in the Pause state since the current wave started
    bool skipped = false;     // a wave was started by hand since the countdown began
    float timeUntilNextWave = 0;
    float spawnCD = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The HUD's spawn button and the automatic start.
    static void Spawn();
    // Used by the match save on resume.
    static void StartCountDownToNextWave();
    static int GetCurrentWaveID() { return instance ? instance->currentWaveID : 0; }
    static void SetCurrentWaveID(int val) {
        if (instance) instance->currentWaveID = val;
    }
    bool IsSpawningStarted() const { return currentWaveID >= 0; }
    static float GetTimeUntilNextWave() { return instance ? instance->timeUntilNextWave : 0; }
    static bool AutoStart() { return instance && instance->autoStart; }
    static float GetAutoStartDelay() { return instance ? instance->autoStartDelay : 0; }
    static bool InBetweenWave() { return !instance || instance->waveList.empty(); }
    // To be asked only while a wave is on.
    static bool HasCleanWave() {
        return instance && !instance->waveList.empty() && instance->waveList.front().cleanWave;
    }
    // A creep reached the destination: the oldest wave is no longer clean, whoever it belongs to.
    static void UncheckCleanWave() {
        if (instance && !instance->waveList.empty()) instance->waveList.front().cleanWave = false;
    }
    static int GetTotalWaveCount();
    static bool IsAllWaveCleared();

    // Starts the next wave; 0 while one is still spawning, else the wave's duration.
    float SpawnWaveFinite();

    // A creep of a wave was killed.
    static void OnUnitDestroyed(UnitCreep* unit);
    // The first of two Swarm children was killed.
    static void SwarmChildKilled();
    // A creep left the map for good: the registry, the counts and, at zero, the clear.
    static void OnUnitCleared(UnitCreep* creep);
    // Counts a creep made on the map outside a sub-wave; returns its instanceID.
    static int AddDestroyedSpawn(UnitCreep* unit);
    // Takes a creep out of the live-creep registry only (summoned bosses).
    static void RemoveUnit(UnitCreep* creep);
    // A summoned boss of element zorType (_BaseElement); spritePair may be none.
    static UnitCreep* SpawnBossUnit(const engine::ObjectTemplate* creepTemplate, int lvl,
                                    int zorType, float overrideHP, float overrideSpd,
                                    const CreepSpritePair* spritePair);
    // Live creeps within range + 75 game units of pos, in spawn order; rangeMin is ignored.
    static std::vector<UnitCreep*> GetCreepWithinRange(const glm::vec3& pos, float range,
                                                       float rangeMin, bool debug);
    // How many creeps GetCreepWithinRange would give, without gathering them.
    static size_t CountCreepWithinRange(const glm::vec3& pos, float range);
    // The world radius those two search for a range in game units: 75 game units of slack
    // always widen it.
    static float SearchRadius(float range) { return (range + 75.f) / 64.5f; }

  private:
    Wave* FindWave(int waveID);
    void _OnUnitCleared(UnitCreep* creep);
    void ClearWave(Wave& wave);
    bool _AllWavesDone() const;
    engine::Routine SpawnSubWave(int waveID, SubWave subWave);
    engine::Routine DelaySpawnWaveFinite(int inc);
    engine::Routine AutoStartRoutine();
};

}  // namespace Zorvat
