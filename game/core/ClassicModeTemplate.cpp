/*
 * Supplies the Classic rules for waves, without any state of its own. The Setup methods take a
 * configuration by value, change one part and return the copy, so a caller must keep the result.
 * The other methods compute single numbers for a wave, from a formula or from the shared delay
 * table.
 */
#include "game/core/ClassicModeTemplate.h"

#include <cmath>

#include "game/core/ClassicDelayTable.h"
#include "game/core/ClassicWaveTable.h"
#include "game/core/DifficultyTable.h"
#include "game/core/Rounding.h"

namespace Assets::GameModes {

GameConfiguration ClassicModeTemplate::SetupMultiplier(GameConfiguration config) const {
    // An unknown difficulty leaves both multipliers untouched.
    if (const auto* info = Zorvat::FindDifficultyInfo(config.difficulty)) {
        // On Hard this sets 1.3 for HP and 1.095 for bounty. The second is no plain factor but a
        // base that CalculateBounty raises to a power.
        config.hpMultiplier = info->hpMultiplier;
        config.bountyMultiplier = info->bountyBaseClassic;
    }
    return config;
}

GameConfiguration ClassicModeTemplate::SetupHPList(GameConfiguration config) const {
    config.hpList.clear();
    return config;
}

// Position in the list is the wave index. SetupAbility walks the same table, so entry n of both
// lists describes the same wave.
GameConfiguration ClassicModeTemplate::SetupUnitList(GameConfiguration config) const {
    config.creepList.clear();
    for (const WaveKindRow& row : kClassicWaveTable) config.creepList.push_back(row.element);
    return config;
}

GameConfiguration ClassicModeTemplate::SetupAbility(GameConfiguration config) const {
    config.creepAbilityList.clear();
    for (const WaveKindRow& row : kClassicWaveTable) config.creepAbilityList.push_back(row.ability);
    return config;
}

GameConfiguration ClassicModeTemplate::SetupRemainingValues(GameConfiguration config) const {
    config.upperBound = 60;
    return config;
}

// Row order matters: wave 10 on Easy waits 30 seconds, not 11, because the multiple-of-5 row comes
// before the 10 to 29 row.
int ClassicModeTemplate::GetDelay(int waveId, int difficulty) const {
    return LookUpDelay(kClassicDelayTable, waveId, difficulty);
}

float ClassicModeTemplate::GetWaveHp(int waveId) const {
    if (waveId == 0) return 100.0f;
    // The power is taken in double and narrowed to float before it scales the base.
    return 100.0f * static_cast<float>(std::pow(1.163, waveId));
}

int ClassicModeTemplate::GetStartMana() const {
    return 1;
}

// One point after every fifth wave up to 50; campaign waves numbered 0 also pay one.
int ClassicModeTemplate::GetManaGain(int waveNumber, int manaGain) const {
    if (waveNumber <= 54 && waveNumber % 5 == 0) return manaGain + 1;
    return manaGain;
}

// The offset of 5 keeps early waves from paying just 1: on Normal, wave 0 gives 1.093 to the 5th,
// about 1.56, which rounds to 2.
int ClassicModeTemplate::CalculateBounty(float bountyMultiplier, int waveId) const {
    const auto power =
        static_cast<float>(std::pow(static_cast<double>(bountyMultiplier), waveId + 5));
    return Zorvat::RoundHalfToEven(power);
}

}  // namespace Assets::GameModes
