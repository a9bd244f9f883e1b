/*
 * Turns a wave index into a ready Wave, and answers lookups about a wave's element, ability, HP
 * and delay. Awake picks the mode template and has it fill the multipliers and the element and
 * ability lists, which the other methods then read through the scene's single instance. _GetWave
 * mixes three sources: HP, bounty and mana from the template, pace from the selected map, element
 * and ability from the lists. Scripted data is read at a capped index, while the wave number keeps
 * counting, so waves can go on past the script. Without an instance, lookups that need one return
 * a neutral value such as 0, an empty list or a null template.
 */
#include "game/waves/ZorSpawnInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/core/GameControl.h"
#include "game/core/GameMode.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorMode.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/types/BaseElement.h"
#include "game/waves/BossAbilityTable.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/MapSpawnTable.h"

namespace Zorvat {

using Assets::GameModes::GameConfiguration;
using Assets::GameModes::kClassicMode;
using Assets::GameModes::kExpressMode;

void ZorSpawnInfo::Awake() {
    RegisterInstance();
    GameConfiguration config;
    config.difficulty = ZorMode::GetBasicDifficulty();
    config.isInChaosMode = ZorMode::InChaosMode();
    // Has to come before SetupGame, which dereferences it. _GetWave and GetCreepHP also use mode
    // without a null check.
    mode = GetMode();
    // Under Chaos the two lists arrive shuffled together: each wave keeps its element and ability.
    config = Assets::GameModes::GameMode::SetupGame(config, *mode);
    HPMultiplier = config.hpMultiplier;
    bountyMultiplier = config.bountyMultiplier;
    typeList = config.creepList;
    creepABList = config.creepAbilityList;
    upperBound = config.upperBound;

    // Templates left unset in the scene data are skipped, so a scene need not supply them all.
    for (const engine::ObjectTemplate* tpl :
         {healingIndicator, fastIndicator, undeadIndicator, swarmIndicator, imageIndicator,
          mechanicalIndicator, avengerIndicator, timelapseIndicator, bulkyIndicator,
          timelapseEffect})
        if (tpl) ObjectPoolManager::New(tpl, 30);
}

void ZorSpawnInfo::OnDestroy() {
    UnregisterInstance();
}

std::shared_ptr<const ZorSpawnInfo::ModeTemplate> ZorSpawnInfo::GetMode() {
    if (ZorMode::InClassicMode())
        return std::make_shared<Assets::GameModes::ModeTemplate>(kClassicMode);
    return std::make_shared<Assets::GameModes::ModeTemplate>(kExpressMode);
}

Wave ZorSpawnInfo::GetWave(int waveID) {
    if (!instance) return Wave();
    return instance->_GetWave(waveID);
}

Wave ZorSpawnInfo::_GetWave(int waveID) {
    // Campaign waves bypass the mode template, the multipliers and both lists, though GetWave
    // still needs an instance to get here.
    if (ZorMode::InCampaign()) return ZorCampaign::GetWave(waveID);
    const int lastIndex =
        Assets::GameModes::ModeTemplate::LastScriptedWave(ZorMode::InExpressMode());
    // index reads scripted data and stops at the last entry; number is 1-based and is not capped.
    // With a lastIndex of 54, waveID 56 gives index 54 and number 57.
    const int index = std::min(waveID, lastIndex);
    const int number = waveID + 1;

    SubWave subWave;
    subWave.count = 30;
    const MapSpawnRow& map = FindMapSpawnRow(Tessik::GameControl::selectedMap);
    subWave.interval = map.interval;
    subWave.spd = map.spd;
    subWave.life = 1;
    subWave.HP = mode->GetWaveHp(index) * HPMultiplier;
    subWave.specialAB = GetWaveAbility(index);
    subWave.zorType = GetWaveTypeIndex(index);
    // Compares the 1-based number, so the wave numbered upperBound is the last one paid.
    if (number > upperBound)
        subWave.value = {0, 0};
    else
        subWave.SetValue(mode->CalculateBounty(bountyMultiplier, number));

    // Past the scripted waves, Classic goes on with ever stronger bosses.
    const int scripted = lastIndex + 1;
    // Express never enters this branch: past its script it repeats the last scripted wave's HP,
    // element and ability under a rising number.
    if (ZorMode::InClassicMode() && number > scripted) {
        engine::Log::Info("boss wave " + std::to_string(number - scripted));
        _CreepSpriteManager::SetupInfiniteBossSprite(subWave);
        subWave.life = 3;
        // The base HP is that of the last scripted wave, as the index is capped above.
        subWave.HP = static_cast<float>(static_cast<double>(subWave.HP) *
                                        std::pow(1.2, static_cast<double>(number - scripted)));
        // 0 is Composite in the shifted numbering of GetWaveTypeIndex, so the boss doesn't inherit
        // the element of the last scripted wave.
        subWave.zorType = 0;
        subWave.value = {0, 0};
        subWave.specialAB = GetBossWaveAbility(number);
        // Kept because GetWaveAbility falls back to it for indexes beyond the ability list, which
        // has no entries for these waves.
        bossAbility = subWave.specialAB;
    } else {
        _CreepSpriteManager::SetupSprite(GetWaveTypeIndex(index), subWave);
    }

    Wave wave(number, subWave);
    wave.manaGain = mode->GetManaGain(wave.waveID, wave.manaGain);
    return wave;
}

// Shifts the stored element up by one, so -1 (Composite) becomes 0 and element 0 becomes 1.
// Indexes outside the list use its nearest end, and an empty list gives 0. Callers that need the
// element itself must subtract 1, as GetWaveType does.
int ZorSpawnInfo::GetWaveTypeIndex(int index) {
    if (!instance || instance->typeList.empty()) return 0;
    const int last = static_cast<int>(instance->typeList.size()) - 1;
    return instance->typeList[std::clamp(index, 0, last)] + 1;
}

std::string ZorSpawnInfo::GetWaveType(int index) {
    // Past the end of the list this is "Composite", though the type index clamps.
    if (instance && index < static_cast<int>(instance->typeList.size())) {
        const int type = GetWaveTypeIndex(index);
        if (type != 0) return std::string(BaseElementName(type - 1));
    }
    return "Composite";
}

// Outside the list the answer depends on which boss wave _GetWave built last, not on the index
// asked for.
_ZorCreepSpecial ZorSpawnInfo::GetWaveAbility(int index) {
    if (instance && index >= 0 && index < static_cast<int>(instance->creepABList.size()))
        return instance->creepABList[index];
    return bossAbility;
}

_ZorCreepSpecial ZorSpawnInfo::GetBossWaveAbility(int waveID) const {
    // Before the first boss wave there is no boss ability; the modulo alone would give one to
    // earlier waves.
    const int firstBoss = Assets::GameModes::ModeTemplate::ScriptedWaveCount(false) + 1;
    if (waveID < firstBoss) return _ZorCreepSpecial::None;
    // The table repeats: the first boss wave takes entry 0, and the one that follows a full pass
    // takes entry 0 again. The check above keeps the difference from going negative before the
    // unsigned cast.
    return kBossAbilityTable[static_cast<size_t>(waveID - firstBoss) % kBossAbilityTable.size()];
}

float ZorSpawnInfo::GetCreepHP(int waveIndex) {
    if (!instance) return 0;
    const int scripted = Assets::GameModes::ModeTemplate::ScriptedWaveCount(false);
    const int i = std::clamp(waveIndex, 0, scripted);
    float hp = instance->mode->GetWaveHp(i) * instance->HPMultiplier;
    // Growth compounds by 1.2 for each step past the scripted count: two steps give 1.2 * 1.2 =
    // 1.44 times the capped HP.
    if (waveIndex > scripted)
        hp = static_cast<float>(static_cast<double>(hp) *
                                std::pow(1.2, static_cast<double>(waveIndex - scripted)));
    return hp;
}

int ZorSpawnInfo::GetDurationToNextWave(int waveId) {
    // Rush drops the delay except in Classic, where multiples of 5 below 60 give 30: waveId 10
    // gives 30, while 12 and 60 give 0.
    if (ZorMode::InRushMode())
        return ZorMode::InClassicMode() && waveId < 60 && waveId % 5 == 0 ? 30 : 0;
    const int difficulty = ZorMode::GetBasicDifficulty();
    if (ZorMode::InClassicMode())
        return Assets::GameModes::ModeTemplate::Classic().GetDelay(waveId, difficulty);
    return Assets::GameModes::ModeTemplate::Express().GetDelay(waveId, difficulty);
}

std::vector<int> ZorSpawnInfo::GetTypeList() {
    return instance ? instance->typeList : std::vector<int>();
}

// Awake overwrites both lists, so a replacement must be set after it; with no instance the call
// does nothing. The length isn't checked, as GetWaveTypeIndex clamps to whatever size it finds.
void ZorSpawnInfo::SetTypeList(const std::vector<int>& list) {
    if (instance) instance->typeList = list;
}

std::vector<_ZorCreepSpecial> ZorSpawnInfo::GetCreepABList() {
    return instance ? instance->creepABList : std::vector<_ZorCreepSpecial>();
}

void ZorSpawnInfo::SetCreepABList(const std::vector<_ZorCreepSpecial>& list) {
    if (instance) instance->creepABList = list;
}

namespace {
// Taking a pointer to member lets the getters below share one instance check. Null means either no
// instance or a template unset in the scene, so callers must handle it.
const engine::ObjectTemplate* Read(const engine::ObjectTemplate* ZorSpawnInfo::*field) {
    return ZorSpawnInfo::instance ? ZorSpawnInfo::instance->*field : nullptr;
}
}  // namespace

// clang-format off
const engine::ObjectTemplate* ZorSpawnInfo::GetHealingIndicator() { return Read(&ZorSpawnInfo::healingIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetFastIndicator() { return Read(&ZorSpawnInfo::fastIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetUndeadIndicator() { return Read(&ZorSpawnInfo::undeadIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetSwarmIndicator() { return Read(&ZorSpawnInfo::swarmIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetImageIndicator() { return Read(&ZorSpawnInfo::imageIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetMechanicalIndicator() { return Read(&ZorSpawnInfo::mechanicalIndicator); }
// Regen has no template field of its own and shares the swarm one, so changing swarmIndicator
// changes both.
const engine::ObjectTemplate* ZorSpawnInfo::GetRegenIndicator() { return Read(&ZorSpawnInfo::swarmIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetAvengerIndicator() { return Read(&ZorSpawnInfo::avengerIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetBulkyIndicator() { return Read(&ZorSpawnInfo::bulkyIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetTimelapseIndicator() { return Read(&ZorSpawnInfo::timelapseIndicator); }
const engine::ObjectTemplate* ZorSpawnInfo::GetAvengerHitEffect() { return Read(&ZorSpawnInfo::avengerHitEffect); }
const engine::ObjectTemplate* ZorSpawnInfo::GetHealingEffect() { return Read(&ZorSpawnInfo::healingEffect); }
const engine::ObjectTemplate* ZorSpawnInfo::GetUndeadEffect() { return Read(&ZorSpawnInfo::undeadEffect); }
const engine::ObjectTemplate* ZorSpawnInfo::GetTimelapseEffect() { return Read(&ZorSpawnInfo::timelapseEffect); }
// clang-format on

}  // namespace Zorvat
