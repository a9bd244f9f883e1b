// The creep side of the spawn manager: putting wave creeps and bosses on the map, their deaths
// and clears, the wave clear with its rewards, and the live-creep range query.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/types/BaseElement.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {

using Tessik::GameControl;

namespace {

// Creeps are put on the map turned 45° about the vertical axis, as towers are.
glm::quat SpawnRotation() {
    return glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
}

// With no path, or a path without a spawn point, the creep starts at the world origin instead of
// failing.
glm::vec3 SpawnPosition(const PathTD* path) {
    const engine::Transform* point = path ? path->GetSpawnPoint() : nullptr;
    return point ? point->position() : glm::vec3(0.f);
}

// Flags are only ever set here, so a wave with several sub-waves gathers the ability of each one
// begun. An ability without a case of its own leaves the wave's flags as they are.
void SetWaveAbilityFlag(Wave& wave, _ZorCreepSpecial ab) {
    switch (ab) {
        case _ZorCreepSpecial::Healing:
            wave.healing = true;
            break;
        case _ZorCreepSpecial::Fast:
            wave.fast = true;
            break;
        case _ZorCreepSpecial::Undead:
            wave.undead = true;
            break;
        case _ZorCreepSpecial::Regen:
            wave.regen = true;
            break;
        case _ZorCreepSpecial::Mechanical:
            wave.mechanical = true;
            break;
        case _ZorCreepSpecial::Avenger:
            wave.avenger = true;
            break;
        case _ZorCreepSpecial::TimeLapse:
            wave.timeLapse = true;
            break;
        default:
            break;
    }
}

// The indicator of the creep's ability; with several flags the later line wins.
const engine::ObjectTemplate* IndicatorFor(const UnitCreep& creep) {
    // Each match overwrites the one before: a creep both fast and timeLapse gets the Timelapse
    // indicator. The result stays null when no flag is set, and the caller then attaches nothing.
    const engine::ObjectTemplate* tpl = nullptr;
    if (creep.healing) tpl = ZorSpawnInfo::GetHealingIndicator();
    if (creep.fast) tpl = ZorSpawnInfo::GetFastIndicator();
    if (creep.undead) tpl = ZorSpawnInfo::GetUndeadIndicator();
    if (creep.regen) tpl = ZorSpawnInfo::GetRegenIndicator();
    if (creep.mechanical) tpl = ZorSpawnInfo::GetMechanicalIndicator();
    if (creep.avenger) tpl = ZorSpawnInfo::GetAvengerIndicator();
    if (creep.timeLapse) tpl = ZorSpawnInfo::GetTimelapseIndicator();
    if (creep.bulky) tpl = ZorSpawnInfo::GetBulkyIndicator();
    return tpl;
}

void AttachIndicator(UnitCreep& creep, const engine::ObjectTemplate* tpl) {
    engine::Transform& creepT = creep.gameObject()->transform();
    engine::GameObject* ind = ObjectPoolManager::Spawn(tpl, creepT.position(), creepT.rotation());
    if (!ind) return;
    // Parented first and then zeroed in local space, so the indicator sits on the creep's own
    // origin and moves along with it.
    ind->transform().SetParent(&creepT, true);
    ind->transform().SetLocalPosition(glm::vec3(0.f));
    creep.SetAbilityIndicator(&ind->transform());
}

// Takes a pooled creep at the path's spawn point and registers it as live.
UnitCreep* TakeCreep(const engine::ObjectTemplate* tpl, const PathTD* path,
                     const std::string& name) {
    // The pooled object may still hold the state of an earlier life, so the caller must set flags,
    // HP and speed and then call Init before the creep can walk.
    engine::GameObject* obj = ObjectPoolManager::Spawn(tpl, SpawnPosition(path), SpawnRotation());
    UnitCreep* creep = obj ? obj->GetComponent<UnitCreep>() : nullptr;
    if (!creep) {
        engine::Log::Warning("spawn: the creep template has no creep");
        if (obj) ObjectPoolManager::Unspawn(obj);
        return nullptr;
    }
    SpawnManager::allCreepList.emplace_back(creep);
    obj->name = name;
    return creep;
}

}  // namespace

// Runs one sub-wave as a coroutine. It holds its own copy of the sub-wave and the wave's ID rather
// than a Wave pointer, because waveList can grow or shrink during any wait and would leave such a
// pointer dangling.
engine::Routine SpawnManager::SpawnSubWave(int waveID, SubWave subWave) {
    co_await engine::Seconds(subWave.delay);

    // A handle across the waits below: the path may be gone by the next creep.
    const engine::Ref<PathTD> path = subWave.path ? subWave.path : defaultPath;
    // Tells a sub-wave that never had a path, whose creeps are still spawned and stand at the
    // origin, from one whose path vanished between two creeps.
    const bool hadPath = static_cast<bool>(path);
    if (Wave* wave = FindWave(waveID)) {
        wave->specialAB = subWave.specialAB;
        SetWaveAbilityFlag(*wave, subWave.specialAB);
    }
    // Sub-wave types are one above the element index: type 1 names element 0. Bosses are given the
    // element index itself, hence the opposite shift in SpawnBossUnit.
    const std::string prefix = "creep_" + std::string(BaseElementName(subWave.zorType - 1));

    for (int i = 0; i < subWave.count; ++i) {
        Wave* wave = FindWave(waveID);
        if (!wave) co_return;
        if (hadPath && !path) {
            engine::Log::Warning("spawn: the path of wave " + std::to_string(waveID) +
                                 " is gone; the rest of its sub-wave stays back");
            // Leaves the loop but not the routine, so the sub-wave is still counted below.
            // Returning here would keep the wave from being marked spawned and leave spawning set.
            break;
        }
        UnitCreep* creep = TakeCreep(creepTemplate, path.Get(), prefix + "_" + std::to_string(i));
        if (creep) {
            creep->damageType = creep->armorType = subWave.zorType;
            // The sub-wave's front sprite is the creep's back view, and the other way round.
            if (creep->spAnim)
                creep->spAnim->SetSprite(subWave.spriteF, subWave.spriteB, subWave.spriteScale);
            creep->SetPathDynamicOffset(glm::vec3(0.f));
            // Must come before the flags are copied from the wave, since it wipes every ability
            // left from the creep's last life.
            creep->ClearCreepAbilityFlag();

            if (subWave.HP > 0) creep->defaultHP = subWave.HP;
            if (subWave.spd > 0) creep->moveSpeed = subWave.spd;
            if (!subWave.value.empty()) creep->valueRsc = subWave.value;
            if (subWave.life > 0) creep->lifeCost = subWave.life;
            // Overrides the sub-wave's HP, and has to do so before Init, which copies defaultHP
            // into both fullHP and HP.
            if (GameControl::instance && GameControl::instance->extraCreepHP)
                creep->defaultHP = 199999;

            // The flags come from the wave, not from this sub-wave, so a creep also gets the
            // abilities that sub-waves begun earlier have set on it.
            creep->healing = wave->healing;
            creep->fast = wave->fast;
            creep->undead = wave->undead;
            creep->mechanical = wave->mechanical;
            creep->regen = wave->regen;
            creep->avenger = wave->avenger;
            creep->timeLapse = wave->timeLapse;
            if (wave->specialAB != _ZorCreepSpecial::None)
                if (const engine::ObjectTemplate* tpl = IndicatorFor(*creep))
                    AttachIndicator(*creep, tpl);

            // Init comes after all the setup because it starts the ability routines from the flags
            // and raises onNewCreepE. The index i becomes the avoidance priority in the crowd.
            creep->Init(path.Get(), totalSpawnCount, waveID, i, nullptr);
            activeUnitCount += 1;
            totalSpawnCount += 1;
            // Found again: a listener of the new creep may have started a wave meanwhile.
            if ((wave = FindWave(waveID))) {
                wave->activeUnitCount += 1;
                wave->spawnCount += 1;
            }
        }
        // No wait follows the last creep: three creeps at an interval of 1 take 2 seconds, and the
        // bookkeeping below runs at once.
        if (i < subWave.count - 1) co_await engine::Seconds(subWave.interval);
    }

    Wave* wave = FindWave(waveID);
    if (!wave) co_return;
    wave->subWaveSpawnedCount += 1;
    // Only the last sub-wave to finish goes on. With three sub-waves, the first two to get here
    // stop.
    if (wave->subWaveSpawnedCount < static_cast<int>(wave->subWaveList.size())) co_return;
    wave->spawned = true;
    spawning = false;
    // Taken when the last creep is out, not when the wave starts; ClearWave measures the clear
    // time from here.
    wave->spawnedTime = static_cast<float>(engine::Time::time);
    // The wave pointer must not be used after this wait. The check below reads members only, and
    // its cast to int keeps the subtraction from wrapping on an empty list. With 10 waves listed,
    // index 8 still passes (8 <= 8) and index 9 does not.
    co_await engine::Seconds(0.5);
    // Under Infinite the list never runs this far ahead; there the clear enables the button.
    if (currentWaveID <= static_cast<int>(waveList.size()) - 2 && allowSkip &&
        (spawnMode == _SpawnMode::Continous || spawnMode == _SpawnMode::WaveCleared) &&
        onEnableSpawnE.HasSubscribers())
        onEnableSpawnE.Raise();
}

void SpawnManager::OnUnitDestroyed(UnitCreep* unit) {
    if (!instance) return;
    // Kills count on the oldest wave, whichever wave the creep came from.
    if (!instance->waveList.empty()) instance->waveList.front().killCount += 1;
    // The score takes the 1-based number of the latest wave started, which can be later than the
    // wave the creep came from.
    ZorScoreManager::CreepKillGainScore(instance->currentWaveID + 1);
    OnUnitCleared(unit);
}

void SpawnManager::SwarmChildKilled() {
    if (!instance) return;
    // Only the counts go down: the registry is not touched and no wave clear is checked, unlike in
    // _OnUnitCleared.
    instance->activeUnitCount -= 1;
    if (!instance->waveList.empty()) instance->waveList.front().activeUnitCount -= 1;
}

void SpawnManager::OnUnitCleared(UnitCreep* creep) {
    if (instance && creep) instance->_OnUnitCleared(creep);
}

void SpawnManager::_OnUnitCleared(UnitCreep* creep) {
    // Once the game is over the counts and the registry stay frozen, so no wave can clear or pay
    // out after the end.
    if (GameControl::IsGameOver()) return;
    activeUnitCount -= 1;
    RemoveUnit(creep);

    Wave* wave = FindWave(creep->waveID);
    if (!wave) return;
    wave->activeUnitCount -= 1;
    // An empty map is not enough: between two spawns the count can drop to zero while creeps are
    // still to come, so the wave must also be fully spawned.
    if (wave->activeUnitCount <= 0 && wave->spawned) ClearWave(*wave);

    // The wave pointer may be dead here, as ClearWave can erase it, so only the manager's own
    // state is read. The countdown waits until creeps of all waves are gone, not just those of the
    // wave cleared.
    if (!_AllWavesDone() && activeUnitCount == 0 && !spawning &&
        spawnMode == _SpawnMode::WaveCleared) {
        StartRoutine(DelaySpawnWaveFinite(1));
        if (allowSkip && onEnableSpawnE.HasSubscribers()) onEnableSpawnE.Raise();
    }
}

void SpawnManager::ClearWave(Wave& wave) {
    wave.cleared = true;
    waveClearedCount += 1;
    // A listener below may start a wave and move the list: keep what the clear still needs.
    const int waveID = wave.waveID;
    const int manaGain = wave.manaGain;
    const std::vector<int> rscGain = wave.rscGainList;
    // Wave 55 is the last regular Classic wave; the boss waves go on after it.
    if (waveID == 55) GameControl::PlayerHasWon();
    // Passes whether the wave stayed clean, the creeps spawned but not killed, and the clear time
    // without pauses. With 20 spawned and 18 kills the second value is 2; spawned at 100, cleared
    // at 130 with 5 seconds paused gives 25.
    ZorScoreManager::WaveCleared(
        wave.cleanWave, wave.spawnCount - wave.killCount,
        static_cast<float>(engine::Time::time) - wave.spawnedTime - pauseDuration);
    Tessik::ResourceManager::GainResource(rscGain, Tessik::GoldSource::WaveBonus);
    if (onBeatWaveE.HasSubscribers()) onBeatWaveE.Raise(GameControl::GetGameDuration());
    GameControl::GainMana(manaGain);
    // The wave reference is invalid from here on. The erase precedes the event so that listeners
    // already see the wave gone through InBetweenWave, and precedes _AllWavesDone, which needs the
    // list empty under Infinite.
    if (spawnLimit == _SpawnLimit::Infinite)
        std::erase_if(waveList, [waveID](const Wave& w) { return w.waveID == waveID; });
    if (onWaveClearedE.HasSubscribers()) onWaveClearedE.Raise();

    if (!_AllWavesDone()) {
        ZorSave::Save();
    } else if (ZorMode::InCampaign()) {
        ZorCampaign::AllWaveCleared();
    } else {
        GameControl::GameWon();
    }
}

// The last wave's clear ends the match only once no earlier-called wave is left on the map.
bool SpawnManager::_AllWavesDone() const {
    // Under Finite cleared waves stay in the list, so its emptiness says nothing there and is not
    // asked.
    return IsAllWaveCleared() && (spawnLimit == _SpawnLimit::Finite || waveList.empty());
}

int SpawnManager::AddDestroyedSpawn(UnitCreep* unit) {
    if (!instance || !unit) return 0;
    SpawnManager& m = *instance;
    m.activeUnitCount += 1;
    // The unit's waveID must be set before the call, or the creep is counted on the wrong wave.
    // The unit is not added to allCreepList here.
    if (Wave* wave = m.FindWave(unit->waveID)) wave->activeUnitCount += 1;
    m.totalSpawnCount += 1;
    return m.totalSpawnCount;
}

void SpawnManager::RemoveUnit(UnitCreep* creep) {
    // Keeps the spawn order of the rest, and does nothing when the creep is not registered.
    std::erase_if(allCreepList, [creep](const engine::Ref<UnitCreep>& c) { return c == creep; });
}

UnitCreep* SpawnManager::SpawnBossUnit(const engine::ObjectTemplate* creepTemplate, int lvl,
                                       int zorType, float overrideHP, float overrideSpd,
                                       const CreepSpritePair* spritePair) {
    if (!instance) return nullptr;
    SpawnManager& m = *instance;
    PathTD* path = m.defaultPath.Get();
    const std::string name =
        "Boss_" + std::string(BaseElementName(zorType)) + "_" + std::to_string(lvl);
    UnitCreep* creep = TakeCreep(creepTemplate, path, name);
    if (!creep) return nullptr;
    if (spritePair && creep->spAnim)
        creep->spAnim->SetSprite(spritePair->spriteB, spritePair->spriteF, spritePair->scale);
    // Has to precede the next line, because it also resets isZorBoss to -1.
    creep->ClearCreepAbilityFlag();
    creep->isZorBoss = zorType;
    // Element 0 becomes type 1, as type 0 stands for Composite.
    creep->damageType = creep->armorType = zorType + 1;
    creep->defaultHP = overrideHP;
    creep->moveSpeed = overrideSpd;
    creep->valueRsc = {0, 0};
    creep->lifeCost = 3;
    // A boss is in no wave and not among the live counts.
    creep->Init(path, m.totalSpawnCount, 0, 0, nullptr);
    // Uses up the ID so that the next wave creep does not share it. activeUnitCount is left alone,
    // so a living boss does not hold back the countdown to the next wave.
    m.totalSpawnCount += 1;
    return creep;
}

std::vector<UnitCreep*> SpawnManager::GetCreepWithinRange(const glm::vec3& pos, float range,
                                                          float /*rangeMin*/, bool /*debug*/) {
    std::vector<UnitCreep*> found;
    // A range of 54 searches a world radius of (54 + 75) / 64.5 = 2. CountCreepWithinRange must
    // use the same radius to agree with this result.
    CreepGrid::Query(pos, SearchRadius(range), found);
    return found;
}

size_t SpawnManager::CountCreepWithinRange(const glm::vec3& pos, float range) {
    return CreepGrid::Count(pos, SearchRadius(range));
}

}  // namespace Zorvat
