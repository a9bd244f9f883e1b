/*
 * Supplies the Express rules for waves, without any state of its own. Each Setup method returns a
 * changed copy of the configuration, which the caller must keep. Kinds, abilities and pauses come
 * from tables, while HP and bounty grow by a power of the wave index.
 */
#include "game/core/ExpressModeTemplate.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/core/DifficultyTable.h"
#include "game/core/ExpressDelayTable.h"
#include "game/core/ExpressWaveTable.h"
#include "game/core/Rounding.h"

namespace Assets::GameModes {

GameConfiguration ExpressModeTemplate::SetupMultiplier(GameConfiguration config) const {
    // An unknown difficulty leaves both multipliers untouched.
    if (const auto* info = Zorvat::FindDifficultyInfo(config.difficulty)) {
        config.hpMultiplier = info->hpMultiplier;
        // Takes the Express column, which is steeper than the Classic one: 1.159 against 1.093 on
        // Normal.
        config.bountyMultiplier = info->bountyBaseExpress;
    }
    return config;
}

// The list stays empty; GetWaveHp gives the HP of a wave by formula.
GameConfiguration ExpressModeTemplate::SetupHPList(GameConfiguration config) const {
    config.hpList.clear();
    return config;
}

// Clearing first keeps a second call from doubling the list. Its order matches that of
// SetupAbility, as both walk the same table.
GameConfiguration ExpressModeTemplate::SetupUnitList(GameConfiguration config) const {
    config.creepList.clear();
    for (const WaveKindRow& row : kExpressWaveTable) config.creepList.push_back(row.element);
    return config;
}

GameConfiguration ExpressModeTemplate::SetupAbility(GameConfiguration config) const {
    config.creepAbilityList.clear();
    for (const WaveKindRow& row : kExpressWaveTable) config.creepAbilityList.push_back(row.ability);
    return config;
}

GameConfiguration ExpressModeTemplate::SetupRemainingValues(GameConfiguration config) const {
    config.upperBound = 30;
    return config;
}

int ExpressModeTemplate::GetDelay(int waveId, int difficulty) const {
    return LookUpDelay(kExpressDelayTable, waveId, difficulty);
}

float ExpressModeTemplate::GetWaveHp(int waveId) const {
    // Wave 1 gives 259 and each further wave 29.5% more, before any difficulty multiplier.
    if (waveId == 0) return 200.0f;
    // The power is taken in double and narrowed to float before it scales the base.
    return 200.0f * static_cast<float>(std::pow(1.295, waveId));
}

int ExpressModeTemplate::GetStartMana() const {
    return 2;
}

// One point after every third wave below 30; the point replaces whatever the wave carried.
int ExpressModeTemplate::GetManaGain(int waveNumber, int manaGain) const {
    // Wave 0 passes this test as well, and 27 is the last wave that pays.
    if (waveNumber < 30 && waveNumber % 3 == 0) {
        engine::Log::Info("SetMana  " + std::to_string(waveNumber));
        return 1;
    }
    return manaGain;
}

// On Normal, wave 0 gives 1.159 to the 10th, about 4.37, which rounds to 4.
int ExpressModeTemplate::CalculateBounty(float bountyMultiplier, int waveId) const {
    const auto power =
        static_cast<float>(std::pow(static_cast<double>(bountyMultiplier), waveId + 10));
    return Zorvat::RoundHalfToEven(power);
}

}  // namespace Assets::GameModes
