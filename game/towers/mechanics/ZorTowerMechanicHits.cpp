// The on-hit mechanics: Fire burn, Flame debuff, Flooding, Quake, Jinx, the Runic burst and the
// Earth aftershock.
#include "engine/random/Random.h"
#include "game/combat/AttackInstance.h"
#include "game/towers/UnitTower.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

constexpr int kFireTicks = 3;
constexpr int kFloodTicks = 4;
constexpr float kQuakeChance = 0.5f;
constexpr float kShownFor = 1;  // seconds of the one-off effects
constexpr double kAftershockDelay = 0.5;

using Mechanics::CreepsAround;

engine::Routine FireBurn(TowerSnapshot src, engine::Ref<UnitCreep> creep) {
    if (UnitCreep* c = creep.Get()) c->FireTowerHit();
    const std::string label = src.Label("Fire-Blaze (lvl");
    for (int i = 0; i < kFireTicks; ++i) {
        co_await engine::Seconds(1.0);
        // A dead creep still takes the tick; a creep handed out again is another creep.
        src.Deal(creep.Get(), src.abilityDamage, label);
    }
}

engine::Routine Flood(TowerSnapshot src, glm::vec3 point) {
    const std::string label = src.Label("Flooding-effect (lvl");
    for (int i = 0; i < kFloodTicks; ++i) {
        co_await engine::Seconds(1.0);
        for (UnitCreep* c : CreepsAround(point, src.abilityRange))
            src.Deal(c, src.abilityDamage, label);
    }
}

engine::Routine Aftershock(TowerSnapshot src, glm::vec3 point) {
    co_await engine::Seconds(kAftershockDelay);
    // The splash view does not take itself back, so the pool does, once it has played.
    ZorTowerEffect::Spawn(ZorShootObjectManager::GetEarthSplashEffect(), point, kShownFor,
                          src.abilityRange / 64.5f);
    // The raw damage: no Avenger factor, no buff.
    const float dmg = src.damage * src.abilityEffectMultiplier;
    const std::string label = src.Label("Earth-Aftershock (lvl");
    for (UnitCreep* c : CreepsAround(point, src.abilityRange)) src.Deal(c, dmg, label);
}

}  // namespace

void ZorTowerMechanicManager::FireTowerHit(UnitTower* tower, const glm::vec3&, UnitCreep* creep) {
    if (!tower || !creep) return;
    Mechanics::Runner(tower)->StartRoutine(
        FireBurn(TowerSnapshot::Of(tower), engine::Ref<UnitCreep>(creep)));
}

void ZorTowerMechanicManager::FlameTowerHit(UnitTower* tower, const glm::vec3&, UnitCreep* creep) {
    if (tower && creep) creep->FlameTowerDebuff(tower);
}

void ZorTowerMechanicManager::FloodingTowerHit(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffFlooding(), point, -1, tower->abilityRange / 64.5f);
    Mechanics::Runner(tower)->StartRoutine(Flood(TowerSnapshot::Of(tower), point));
}

void ZorTowerMechanicManager::QuakeTowerHit(UnitTower* tower, const glm::vec3&) {
    if (!tower) return;
    // One roll per creep hit: a splash rolls once for each creep it hits.
    if (engine::Random::value() > kQuakeChance) return;
    const TowerSnapshot src = TowerSnapshot::Of(tower);
    src.PlayAbilitySound();
    const glm::vec3 at = tower->transform()->position();
    const std::string label = src.Label("Quake-effect (lvl");
    for (UnitCreep* c : CreepsAround(at, tower->abilityRange))
        src.Deal(c, tower->abilityDamage, label);
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffQuake(), Mechanics::TowardsViewer(at), kShownFor,
                          tower->abilityRange / 64.5f);
}

void ZorTowerMechanicManager::JinxTowerHit(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    const std::vector<UnitCreep*> creeps = CreepsAround(point, tower->abilityRange);
    for (UnitCreep* c : creeps) c->ApplyJinxDebuff(tower);
    if (!creeps.empty()) TowerSnapshot::Of(tower).PlayAbilitySound();
}

void ZorTowerMechanicManager::RunicTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep*) {
    if (!tower) return;
    TowerSnapshot::Of(tower).PlayAbilitySound();
    const std::vector<UnitCreep*> firstRing = CreepsAround(point, tower->aoeRadius);
    std::vector<engine::Ref<UnitCreep>> ring(firstRing.begin(), firstRing.end());
    for (const engine::Ref<UnitCreep>& ref : ring) {
        UnitCreep* c = ref.Get();
        if (!c) continue;
        for (UnitCreep* d : CreepsAround(c->transform()->position(), tower->abilityRange)) {
            AttackInstance inst;
            inst.srcUnit = tower;
            inst.tgtUnit = d;
            // Not a main target, so the burst never starts another burst.
            inst.isMainTarget = false;
            inst.impactPoint = d->transform()->position();
            inst.Process();
            inst.damage *= 0.5f;
            d->ApplyEffect(inst);
        }
    }
}

void ZorTowerMechanicManager::EarthTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep*) {
    if (!tower) return;
    Mechanics::Runner(tower)->StartRoutine(Aftershock(TowerSnapshot::Of(tower), point));
}

}  // namespace Zorvat
