// The death of a creep, in its fixed order, with the Healing and Avenger death bursts.
#include "engine/random/Random.h"
#include "game/build/BuildManager.h"
#include "game/core/ResourceManager.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/scene/TextOverlay.h"
#include "game/towers/UnitTower.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {
constexpr float kEffectDuration = 1.5f;
constexpr float kAvengerRange = 375.f;  // game units around the killer
constexpr float kHealingRange = 300;    // game units
constexpr float kHealingShare = 0.25f;
constexpr float kRemovalSlack = 0.1f;  // seconds after the fade before the pool takes it back
}  // namespace

bool UnitCreep::Dead(Unit* killerUnit) {
    if (CanBeResurrect()) {
        Resurrect();
        return false;
    }
    if (dead) return false;
    dead = true;
    ++lifeChanges;  // the creep counts stop counting it at once

    if (healing) ZorHealingCreep();
    if (avenger) ZorAvengerCreep(killerUnit);
    ActivateGeyserDebuff();
    ClearCreepAbilityIndicator();

    Tessik::ResourceManager::GainResource(valueRsc, Tessik::GoldSource::Bounty);

    if (isZorBoss >= 0) {
        SpawnManager::RemoveUnit(this);
        ZorBossManager::UnitDestroyed();
    } else if (!swarmChild || swarmPartnerKilled) {
        SpawnManager::OnUnitDestroyed(this);
    } else {
        // The first of two Swarm children: its partner finishes the count.
        if (UnitCreep* partner = swarmPartner.Get()) partner->swarmPartnerKilled = true;
        SpawnManager::SwarmChildKilled();
        SpawnManager::RemoveUnit(this);
    }

    if (!FlameThrowerTowers.empty()) {
        const TowerSnapshot first = FlameThrowerTowers.front();
        OnDeadTriggerFlameThrower(first);
    }
    // Then the "+" bounty text floats up, a world unit above the creep.
    ZORVAT_UI::TextOverlay(thisT->position() + glm::vec3(0.f, 1.f, 0.f),
                           "+" + std::to_string(valueRsc.empty() ? 0 : valueRsc.front()));
    agent->isStopped = true;
    ClearCreepBuff();
    const float fade = spAnim ? spAnim->Dead() : 0.f;
    if (thisObj->activeInHierarchy()) StartRoutine(_Dead(fade + kRemovalSlack));
    return true;
}

void UnitCreep::ZorHealingCreep() {
    const float heal = kHealingShare * defaultHP;  // this creep's own, not the neighbours'
    for (UnitCreep* c :
         SpawnManager::GetCreepWithinRange(thisT->position(), kHealingRange, 0, false)) {
        c->RestoreHP(heal);
        if (const engine::ObjectTemplate* eff = ZorSpawnInfo::GetHealingEffect())
            ObjectPoolManager::Spawn(eff, c->thisT->position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                                     kEffectDuration);
    }
}

void UnitCreep::ZorAvengerCreep(Unit* tgtTower) {
    if (!tgtTower) return;
    if (const engine::ObjectTemplate* eff = ZorSpawnInfo::GetAvengerHitEffect()) {
        const float yaw = static_cast<float>(engine::Random::Range(0, 60));
        const glm::quat rot = glm::angleAxis(glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
        ObjectPoolManager::Spawn(eff, tgtTower->thisT->position() + glm::vec3(0.f, 0.5f, 0.f), rot,
                                 kEffectDuration);
    }
    for (UnitTower* tower :
         Tessik::BuildManager::GetTowerWithinRange(tgtTower->thisT->position(), kAvengerRange, 0))
        tower->ApplyAvengerDebuff();
}

}  // namespace Zorvat
