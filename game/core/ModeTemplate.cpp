/*
 * Turns a mode's data row into wave settings. GameMode::SetupGame calls the Setup functions in
 * turn, each taking the configuration by value and returning it with its own part filled in, while
 * HP, delay, mana and bounty are worked out on request per wave. Both modes share this code, so a
 * difference between them belongs in kClassicMode or kExpressMode.
 */
#include "game/core/ModeTemplate.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/core/ClassicDelayTable.h"
#include "game/core/ClassicWaveTable.h"
#include "game/core/ExpressDelayTable.h"
#include "game/core/ExpressWaveTable.h"
#include "game/core/Rounding.h"

namespace Assets::GameModes {

// Classic: 55 scripted waves of 60, HP x1.163 a wave from 100, a mana point added every fifth
// wave. Express: 30 of 30, HP x1.295 from 200, every third wave pays exactly one point.
constinit const ModeRow kClassicMode = {kClassicWaveTable,
                                        kClassicDelayTable,
                                        &Zorvat::DifficultyInfo::bountyBaseClassic,
                                        60,
                                        100.0f,
                                        1.163,
                                        1,
                                        5,
                                        false,
                                        5};
constinit const ModeRow kExpressMode = {kExpressWaveTable,
                                        kExpressDelayTable,
                                        &Zorvat::DifficultyInfo::bountyBaseExpress,
                                        30,
                                        200.0f,
                                        1.295,
                                        2,
                                        3,
                                        true,
                                        10};

int ModeTemplate::LastScriptedWave(bool express) {
    return (express ? Express() : Classic()).LastScriptedWave();
}

GameConfiguration ModeTemplate::SetupMultiplier(GameConfiguration config) const {
    // An unknown difficulty leaves both multipliers untouched.
    if (const auto* info = Zorvat::FindDifficultyInfo(config.difficulty)) {
        config.hpMultiplier = info->hpMultiplier;
        // The row holds a pointer to member that picks which bounty column of the difficulty entry
        // this mode reads.
        config.bountyMultiplier = info->*(row_->bountyBase);
    }
    return config;
}

// Leaves the list empty on purpose of the design here: a wave's HP comes from GetWaveHp.
GameConfiguration ModeTemplate::SetupHPList(GameConfiguration config) const {
    config.hpList.clear();
    return config;
}

// Filled from the same rows in the same order as SetupAbility, so one index means the same wave in
// both lists. The Chaos shuffle relies on this when it swaps them as pairs.
GameConfiguration ModeTemplate::SetupUnitList(GameConfiguration config) const {
    config.creepList.clear();
    for (const WaveKindRow& row : row_->waves) config.creepList.push_back(row.element);
    return config;
}

GameConfiguration ModeTemplate::SetupAbility(GameConfiguration config) const {
    config.creepAbilityList.clear();
    for (const WaveKindRow& row : row_->waves) config.creepAbilityList.push_back(row.ability);
    return config;
}

GameConfiguration ModeTemplate::SetupRemainingValues(GameConfiguration config) const {
    config.upperBound = row_->upperBound;
    return config;
}

int ModeTemplate::GetDelay(int waveId, int difficulty) const {
    return LookUpDelay(row_->delays, waveId, difficulty);
}

// HP grows by a fixed factor per wave index: Classic wave 1 has 100 x 1.163 = 116.3, Express wave
// 2 has 200 x 1.295 x 1.295, about 335.4.
float ModeTemplate::GetWaveHp(int waveId) const {
    if (waveId == 0) return row_->baseHp;
    // The power is taken in double and narrowed to float before it scales the base.
    return row_->baseHp * static_cast<float>(std::pow(row_->hpGrowth, waveId));
}

int ModeTemplate::GetStartMana() const {
    return row_->startMana;
}

// Only scripted waves pay the mode's mana point; campaign waves numbered 0 pay it too.
int ModeTemplate::GetManaGain(int waveNumber, int manaGain) const {
    // For example, Classic wave 10 carrying 2 mana gets 3, while Express wave 9 carrying 2 gets
    // exactly 1. Wave 7 keeps its own mana in both modes.
    if (waveNumber > LastScriptedWave() || waveNumber % row_->manaEvery != 0) return manaGain;
    if (!row_->manaReplaces) return manaGain + 1;
    engine::Log::Info("SetMana  " + std::to_string(waveNumber));
    return 1;
}

// The offset raises the power so that early waves pay too. With a multiplier of 1.1, wave index 10
// pays 1.1 to the 15th, about 4.18, so 4 in Classic, and 1.1 to the 20th, about 6.73, so 7 in
// Express.
int ModeTemplate::CalculateBounty(float bountyMultiplier, int waveId) const {
    const auto power = static_cast<float>(
        std::pow(static_cast<double>(bountyMultiplier), waveId + row_->bountyPowerOffset));
    return Zorvat::RoundHalfToEven(power);
}

}  // namespace Assets::GameModes
