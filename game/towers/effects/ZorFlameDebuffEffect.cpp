/*
 * Runs the burn sources that share one flame. Init attaches the flame to a creep, and each
 * AddTower starts its own Burn routine; towerCount tracks how many are running. The last one to
 * finish returns the object to the pool.
 */
#include "game/towers/effects/ZorFlameDebuffEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ParticleSystem.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr float kBaseRate = 70;
}  // namespace

void ZorFlameDebuffEffect::Awake() {
    thisObj = gameObject();
    thisT = transform();
    pSystem = thisObj->GetComponent<ParticleSystem>();
    if (pSystem) pSystem->emissionRate = kBaseRate;
}

void ZorFlameDebuffEffect::OnDisable() {
    tgtCreep = nullptr;
    towerCount = 0;
    if (pSystem) {
        pSystem->emissionRate = kBaseRate;
        pSystem->Clear();
    }
}

void ZorFlameDebuffEffect::Init(UnitCreep* creep) {
    if (!creep || creep->dead) return;
    tgtCreep = creep;
    // Rides on the creep.
    thisT->SetParent(creep->transform(), false);
    thisT->SetLocalPosition(glm::vec3(0.f));
}

void ZorFlameDebuffEffect::SetRate() {
    // One source gives 75 and two give 90; the cap of 350 takes hold from 20 sources.
    if (pSystem) pSystem->emissionRate = std::min(60.f + 15.f * towerCount, 350.f);
}

void ZorFlameDebuffEffect::AddTower(UnitTower* tower) {
    if (!tower) return;
    towerCount += 1;
    SetRate();
    // The damage is fixed at the moment of the hit, so later changes to the tower do not alter
    // this burn.
    StartRoutine(Burn(engine::Ref<UnitTower>(tower), tower->damage));
}

engine::Routine ZorFlameDebuffEffect::Burn(engine::Ref<UnitTower> tower, float damage) {
    for (int i = 0; i < kTicks; ++i) {
        co_await engine::Seconds(1.0);
        // Read anew each tick because the flame moves with its creep.
        const glm::vec3 at = thisT->position();
        for (UnitCreep* c : Tessik::GameControl::GetUnitWithinRange<UnitCreep>(
                 at, Tessik::GameControl::CreepMask(), kRange, 0, false))
            c->ApplyDamage(damage, dmgType, "Flame-effect (lvl ?)", tower.Get());
    }
    towerCount -= 1;
    if (towerCount < 1) {
        // Must come before the unspawn, as OnDisable clears tgtCreep.
        if (UnitCreep* creep = tgtCreep.Get()) creep->RemoveFlameBuff();
        ObjectPoolManager::Unspawn(thisObj);
    } else {
        SetRate();
    }
}

void ZorFlameDebuffEffect::TargetKilled() {
    // Stays where the creep fell and burns on.
    thisT->SetParent(nullptr, true);
    // With no creep set, the last Burn skips RemoveFlameBuff.
    tgtCreep = nullptr;
}

}  // namespace Zorvat
