// One wave of a match: its sub-waves, rewards and the bookkeeping of its creeps.
#pragma once
#include <utility>
#include <vector>

#include "game/types/ZorCreepSpecial.h"
#include "game/waves/SubWave.h"

namespace Zorvat {

struct Wave {
    int waveID = -1;  // waves from the wave composition carry the 1-based number
    std::vector<SubWave> subWaveList;
    int lifeGain = 0;
    int energyGain = 0;
    int scoreGain = 100;
    std::vector<int> rscGainList;  // resources gained when the wave is cleared
    int manaGain = 0;
    int activeUnitCount = 0;
    bool spawned = false;
    bool cleared = false;
    float spawnTime = 0;
    float spawnedTime = 0;
    int spawnCount = 0;
    int killCount = 0;
    bool cleanWave = true;  // no creep reached the destination while it was the first wave
    _ZorCreepSpecial specialAB = _ZorCreepSpecial::None;
    bool healing = false;
    bool fast = false;
    bool undead = false;
    bool mechanical = false;
    bool regen = false;
    bool avenger = false;
    bool timeLapse = false;
    float duration = 10;
    int subWaveSpawnedCount = 0;

    Wave() = default;
    Wave(int id, SubWave subW) : waveID(id), subWaveList{std::move(subW)} {}
};

}  // namespace Zorvat
