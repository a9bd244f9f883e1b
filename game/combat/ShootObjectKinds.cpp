// The shoot objects that act along their way: the chain-lightning bolt, the ice wave, the line
// of roots and the windstorm.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/combat/ShootObject.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/SCEffects_LightningChain.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

// Tower ranges and scan radii are in game units, positions and steps in world units; dividing by
// this converts, so a range of 645 is 10 world units.
constexpr float kGameUnitsPerWorldUnit = 64.5f;
constexpr int kLastChainingBolt = 9;  // bolts 0..9 may start another: 11 bolts at most
constexpr float kChainShrink = 0.67f;
constexpr float kBoltLanding = 0.25f;
constexpr float kIceSpeed = 6.976744f;  // 450 game units per second
constexpr float kIceGrowthDistance = 13.9f;
constexpr float kTick = 0.05f;
constexpr float kWindStormLife = 5.f;
constexpr float kWindStormPull = 3.1007752f;  // 200 / 64.5 per second of the remaining gap

// A linear search comparing the creeps the Refs currently give, so list entries that no longer
// resolve match nothing.
bool Contains(const std::vector<engine::Ref<UnitCreep>>& list, const UnitCreep* creep) {
    for (const auto& r : list)
        if (r.Get() == creep) return true;
    return false;
}

// The key of a live creep in a shoot object's hit list.
uint64_t HitKey(const UnitCreep* creep) {
    // The index takes the upper 32 bits and the generation the lower, so index 3, generation 2
    // gives 12884901890. The cast must come before the shift, or the index would be shifted out of
    // a 32-bit value.
    const engine::ObjectRegistry::Handle h = creep->gameObject()->handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

std::string Label(const char* what, int level) {
    return std::string(what) + " (lvl" + std::to_string(level) + ")";
}

// The creep debuffs of the root line and the windstorm.
void ApplyRootBuff(UnitCreep* creep, UnitTower* tower) {
    if (creep) creep->ApplyRootBuff(tower);
}
void ApplyWindStormBuff(UnitCreep* creep, UnitTower* tower) {
    if (creep) creep->ApplyWindStormBuff(tower);
}

// Faces `to` across the ground.
void FaceFlat(engine::Transform* t, const glm::vec3& to) {
    // Taking the object's own height keeps it from tilting up or down, so movement along forward()
    // stays level. A target straight above or below leaves no direction to face, and the old
    // heading is kept.
    glm::vec3 flat = to;
    flat.y = t->position().y;
    if (glm::distance(flat, t->position()) > 1e-5f) t->LookAt(flat);
}

}  // namespace

// Moves to the strike point at once and sends the next bolt a frame later, ahead of its own Hit().
// A chain therefore spreads faster than it lands: each bolt lands kBoltLanding seconds after
// passing the chain on.
engine::Routine ShootObject::ElectricityRoutine() {
    // The bolt's visual runs from where it left to where it strikes.
    chainFrom = thisT->position();
    if (auto* chain = gameObject()->GetComponent<SCEffects_LightningChain>()) {
        chain->Reset();
        chain->Activate();
        chain->AddPoint(thisT->position());
        chain->AddPoint(targetPos);
    }
    // Must follow the lines above, which read the starting point from this same transform.
    thisT->SetPosition(targetPos);
    co_await engine::NextFrame();

    noHitSound = chainShootCount > 0;
    UnitTower* tower = Tower();
    if (tower && chainShootCount <= kLastChainingBolt) {
        auto* own = attInstance.tgtUnit.Get() ? attInstance.tgtUnit->GetUnitCreep() : nullptr;
        // The struck creep joins the list before the search, and the next bolt gets a copy, so a
        // chain doesn't return to a creep it has already aimed at.
        if (own && !Contains(chainIgnoreList, own)) chainIgnoreList.emplace_back(own);
        // The radius shrinks with each generation: from an abilityRange of 300, bolt 0 searches
        // 300, bolt 1 searches 201 and bolt 2 about 135.
        const float radius =
            tower->abilityRange * static_cast<float>(std::pow(kChainShrink, chainShootCount));
        std::vector<UnitCreep*> next;
        for (UnitCreep* c : SpawnManager::GetCreepWithinRange(targetPos, radius, 0, false))
            if (!Contains(chainIgnoreList, c)) next.push_back(c);
        if (!next.empty()) {
            UnitCreep* pick =
                next[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(next.size())))];
            AttackInstance jump;
            jump.srcUnit = attInstance.srcUnit;
            jump.tgtUnit = pick;
            jump.Process();
            // The exponent is the sending bolt's count, and each jump is a fresh instance, so
            // factors don't pile up. With a multiplier of 0.8, bolts 0, 1 and 2 pass on factors of
            // 1, 0.8 and 0.64.
            jump.damage *=
                static_cast<float>(std::pow(tower->abilityEffectMultiplier, chainShootCount));
            engine::GameObject* obj =
                ObjectPoolManager::Spawn(tower->shootObject, targetPos, thisT->rotation());
            if (ShootObject* so = obj ? obj->GetComponent<ShootObject>() : nullptr) {
                // The chain fields must be set before Shoot(), since the new bolt's own routine
                // works from them.
                so->chainShootCount = chainShootCount + 1;
                so->chainIgnoreList = chainIgnoreList;
                so->Shoot(jump, nullptr, hitCallback);
            }
        }
    }
    co_await engine::Seconds(kBoltLanding);
    Hit();
}

// Drives the wave forward and widens it while IceDamageRoutine strikes whatever it covers. The
// callback fires at launch, not on a hit. The loop has no exit of its own: IceStopRoutine removes
// the object.
engine::Routine ShootObject::IceRoutine() {
    if (hitCallback) hitCallback();
    hitUnitList.Clear();
    iceRoutineStop = false;
    if (Unit* t = target.Get()) FaceFlat(thisT, t->GetTargetT()->position());
    UnitTower* tower = Tower();
    const float required = tower ? tower->range / kGameUnitsPerWorldUnit : 0.f;
    StartRoutine(IceDamageRoutine());
    float travelled = 0;
    bool stopping = false;
    while (true) {
        // The radius grows linearly from 150 game units at launch to 450 after 13.9 world units,
        // with no cap beyond. A tower range of 645 is passed at 10 world units, where the radius
        // is about 366.
        iceAOE = travelled / kIceGrowthDistance * 300.f + 150.f;
        const float step = kIceSpeed * engine::Time::deltaTime;
        thisT->SetPosition(thisT->position() + thisT->forward() * step);
        travelled += step;
        // The distance stays above the limit on later frames, so without the flag each of them
        // would start another stop routine.
        if (!stopping && travelled > required) {
            stopping = true;
            StartRoutine(IceStopRoutine());
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ShootObject::IceStopRoutine() {
    // Ends the damage first; the wave still glides on for half a second, about 3.5 world units,
    // before it is removed.
    iceRoutineStop = true;
    co_await engine::Seconds(0.5);
    Remove();
}

engine::Routine ShootObject::IceDamageRoutine() {
    // Lets IceRoutine set iceAOE for this launch before the first scan; a pooled object may still
    // hold the radius of its last use.
    co_await engine::NextFrame();
    UnitTower* tower = Tower();
    if (!tower) co_return;
    // The tower's raw damage, taken once: only the damage-type matrix applies to it.
    const float damage = tower->GetDamage();
    const int damageType = tower->damageType;
    const std::string label = Label("Ice-effect", tower->level);
    while (!iceRoutineStop) {
        for (UnitCreep* creep :
             SpawnManager::GetCreepWithinRange(thisT->position(), iceAOE, 0, false)) {
            if (!hitUnitList.Insert(HitKey(creep))) continue;
            // The tower is looked up anew for each hit, because it may have left play since the
            // damage was read; the cached values don't depend on it.
            creep->ApplyDamage(damage, damageType, label, Tower());
        }
        co_await engine::Seconds(kTick);
    }
}

engine::Routine ShootObject::RootRoutine() {
    hitUnitList.Clear();
    UnitTower* tower = Tower();
    if (!tower) co_return;
    const float reach = tower->abilityRange / kGameUnitsPerWorldUnit;
    const float required = tower->range / kGameUnitsPerWorldUnit;
    if (Unit* t = target.Get()) FaceFlat(thisT, t->GetTargetT()->position());
    // Starts half a radius ahead of the launch point. This shift isn't counted in the distance
    // travelled below.
    thisT->SetPosition(thisT->position() + thisT->forward() * (reach * 0.5f));
    // Cleared before the effect routine starts, as a reused object still has it set from its last
    // run and the scans would end at once.
    rootRoutineStop = false;
    StartRoutine(RootEffectRoutine());
    float travelled = 0;
    while (travelled <= required) {
        // The line advances one effect radius per second: an abilityRange of 129 gives 2 world
        // units per second, so a range of 645 takes about 5 seconds.
        const float step = reach * engine::Time::deltaTime;
        travelled += step;
        thisT->SetPosition(thisT->position() + thisT->forward() * step);
        co_await engine::NextFrame();
    }
    rootRoutineStop = true;
    Remove();
}

engine::Routine ShootObject::RootEffectRoutine() {
    while (!rootRoutineStop) {
        if (UnitTower* tower = Tower()) {
            for (UnitCreep* creep : SpawnManager::GetCreepWithinRange(
                     thisT->position(), tower->abilityRange, 0, false)) {
                // Scans overlap heavily, moving about a twentieth of the radius per tick, so the
                // list is what limits each creep to one application.
                if (!hitUnitList.Insert(HitKey(creep))) continue;
                ApplyRootBuff(creep, tower);
            }
        }
        co_await engine::Seconds(kTick);
    }
}

// Runs follow, slow and damage side by side. The last two loop without end, so the storm's life is
// set here alone, by Remove().
engine::Routine ShootObject::WindStormRoutine() {
    StartRoutine(WindStormFollow());
    StartRoutine(WindStormSlow());
    StartRoutine(WindStormDamage());
    co_await engine::Seconds(kWindStormLife);
    Remove();
}

engine::Routine ShootObject::WindStormFollow() {
    if (Unit* t = target.Get()) thisT->SetPosition(t->GetTargetT()->position());
    while (true) {
        Unit* t = target.Get();
        // Clearing the target sends a dead creep through the same exit as a vanished one, before t
        // is dereferenced.
        if (t && t->dead) target = nullptr;
        // A storm whose target is gone stays where it is.
        if (!target) co_return;
        const glm::vec3 aim = t->GetTargetT()->position();
        const glm::vec3 pos = thisT->position();
        // Closes a share of the remaining gap, so the storm slows as it nears: a 0.02 s frame
        // covers about 6% of it.
        thisT->SetPosition(pos + (aim - pos) * engine::Time::deltaTime * kWindStormPull);
        co_await engine::NextFrame();
    }
}

engine::Routine ShootObject::WindStormSlow() {
    while (true) {
        // No hit list here: creeps inside get the buff again at every tick, and the tower's
        // current radius applies each time.
        if (UnitTower* tower = Tower())
            for (UnitCreep* creep :
                 SpawnManager::GetCreepWithinRange(thisT->position(), tower->aoeRadius, 0, false))
                ApplyWindStormBuff(creep, tower);
        co_await engine::Seconds(kTick);
    }
}

engine::Routine ShootObject::WindStormDamage() {
    // The offset puts damage at about 0.25, 1.25, 2.25, 3.25 and 4.25 seconds, five pulses within
    // the storm's five-second life. A pulse is skipped when the tower is gone.
    co_await engine::Seconds(0.25);
    while (true) {
        if (UnitTower* tower = Tower()) {
            const std::string label = Label("WindStorm-effect", tower->level);
            for (UnitCreep* creep :
                 SpawnManager::GetCreepWithinRange(thisT->position(), tower->aoeRadius, 0, false))
                creep->ApplyDamage(tower->abilityDamage, tower->damageType, label, tower);
        }
        co_await engine::Seconds(1.0);
    }
}

}  // namespace Zorvat
