// Damage functions: how a tower type's attack scales with circumstances.
#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "engine/random/Random.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/TowerHooks.h"
#include "game/combat/ShootObject.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"

namespace Assets::TowerDefinitions {

namespace {

using Zorvat::Unit;
using Zorvat::UnitTower;

// Converts world distances to the game units that the division in Impulse expects.
constexpr float kGameUnitsPerWorldUnit = 64.5f;

glm::vec3 PositionOf(const Unit& unit) {
    return unit.transform()->position();
}

// Creeps around the target, the target itself included.
int CreepsNearTarget(const Attack& a, float range) {
    return static_cast<int>(
        CatalogueQueries::CreepsWithinRange(PositionOf(*a.TargetUnit), range).size());
}

float Nature(float damage, const Attack& a) {
    if (!a.TargetUnit || !a.SourceTower) return damage;
    const int n = CreepsNearTarget(a, a.SourceTower->abilityRange);
    // The bonus is linear in the creep count, target included: with a multiplier of 0.1 and three
    // creeps in range, damage grows by 1.3.
    return damage * (1 + a.SourceTower->abilityEffectMultiplier * n);
}

float Light(float damage, const Attack& a) {
    if (!a.SourceTower) return damage;
    // A flat addition per counter step, so it does not scale with the incoming damage.
    return damage + a.SourceTower->abilityDamage * a.SourceTower->lightCounter;
}

float Poison(float damage, const Attack& a) {
    // Attacks 4, 8, 12 and so on deal triple. Zero needs its own test because 0 % 4 is also 0.
    if (a.AttackCount > 0 && a.AttackCount % 4 == 0) return damage * 3;
    return damage;
}

float Electricity(float damage, const Attack& a) {
    if (!a.Shoot) return damage;
    // Each step of the chain takes 15% of the original damage, not of what is left: a count of 2
    // leaves 70%.
    return damage * (1 - 0.15f * a.Shoot->chainShootCount);
}

float Mushroom(float damage, const Attack& a) {
    // A target without full HP would divide by zero; it gets the plain damage.
    if (!a.TargetUnit || a.TargetUnit->fullHP <= 0) return damage;
    // Ranges from double damage at full health towards plain damage as health runs out; a
    // half-dead target takes 1.5 times.
    return damage * (1 + a.TargetUnit->HP / a.TargetUnit->fullHP);
}

float Life(float damage, const Attack& /*a*/) {
    // The bonus holds from 50 lives upwards; at 49 the damage is plain.
    return Tessik::GameControl::GetPlayerLife() < 50 ? damage : damage * 1.4f;
}

float Disease(float damage, const Attack& a) {
    const Unit* target = a.TargetUnit;
    // HP is the divisor below, so a dead target must leave here. Unlike the other functions, this
    // one gives 0 rather than plain damage without a usable target.
    if (!target || target->fullHP <= 0 || target->HP <= 0) return 0;
    // Equals damage * (1 + fullHP / HP), so it grows as the target weakens: double at full health,
    // triple at half, five times at a quarter.
    return damage * (target->fullHP + target->HP) / target->HP;
}

float Atom(float damage, const Attack& a) {
    if (!a.SourceTower) return damage;
    // The bonus compounds: a counter of 2 gives 1.15 * 1.15, about 1.32 times.
    for (int i = 0; i < a.SourceTower->AtomCounter; ++i) damage *= 1.15f;
    return damage;
}

float Impulse(float damage, const Attack& a) {
    // Distance is measured from the attacking unit when there is one, otherwise from the tower.
    const Unit* source = a.SourceUnit ? a.SourceUnit : a.SourceTower;
    if (!a.TargetUnit || !source) return damage;
    const float worldDistance = glm::distance(PositionOf(*source), PositionOf(*a.TargetUnit));
    // Damage is plain at 1000 game units, less when nearer and more when farther: 10 world units
    // are 645 game units, giving 0.645 times.
    return damage * (worldDistance * kGameUnitsPerWorldUnit / 1000);
}

float Ephemeral(float damage, const Attack& a) {
    if (!a.SourceTower) return damage;
    return damage * a.SourceTower->ephemeralDmgMultiplier;
}

float Tidal(float damage, const Attack& a) {
    if (!a.SourceTower) return damage;
    return damage + a.SourceTower->tidalDmgAddition;
}

// A critical hail stone: five times the damage for one draw in [0, 1] at or below 0.15.
float HailStone(float damage) {
    return engine::Random::value() <= 0.15f ? damage * 5 : damage;
}

float Hail(float damage, const Attack& a) {
    // A count of zero skips the random draw, so it can neither score a critical hit nor advance
    // the random sequence.
    if (a.AttackCount == 0) return damage;
    UnitTower* tower = a.SourceTower;
    // Every 14th attack becomes a shockwave; without a tower there is no centre or range for it,
    // and the attack falls through to an ordinary stone.
    if (a.AttackCount > 0 && a.AttackCount % 14 == 0 && tower) {
        // The shockwave hits everything around the tower; the primary attack deals nothing.
        const std::string source = "Hail Effect (lvl" + std::to_string(tower->level) + ")";
        // Each creep gets its own critical draw, and damage is applied here directly. The primary
        // target is hurt only if the range query returns it.
        for (Unit* creep :
             CatalogueQueries::CreepsWithinRange(PositionOf(*tower), tower->abilityRange)) {
            if (creep) creep->ApplyDamage(HailStone(damage), tower->damageType, source, tower);
        }
        CatalogueQueries::PlayTowerSound(tower->AbilitySound);
        return 0;
    }
    return HailStone(damage);
}

float Laser(float damage, const Attack& a) {
    if (!a.TargetUnit || !a.SourceTower) return damage;
    // The target counts itself; should the query miss it, the laser still never gains.
    const int others = std::max(CreepsNearTarget(a, a.SourceTower->abilityRange) - 1, 0);
    // Loses 10% per other creep near the target, capped at half: three others leave 70%, five or
    // more leave 50%.
    return damage * (1 - std::min(0.1f * others, 0.5f));
}

}  // namespace

// Types without a case get an empty function, which must be tested before it is called.
DamageFunction DamageFunctionFor(_TowerType type) {
    switch (type) {
        case _TowerType::Nature:
            return Nature;
        case _TowerType::Light:
            return Light;
        case _TowerType::Poison:
            return Poison;
        case _TowerType::Electricity:
            return Electricity;
        case _TowerType::Mushroom:
            return Mushroom;
        case _TowerType::Life:
            return Life;
        case _TowerType::Disease:
            return Disease;
        case _TowerType::Atom:
            return Atom;
        case _TowerType::Impulse:
            return Impulse;
        case _TowerType::Ephemeral:
            return Ephemeral;
        case _TowerType::Tidal:
            return Tidal;
        case _TowerType::Hail:
            return Hail;
        case _TowerType::Laser:
            return Laser;
        default:
            return {};
    }
}

}  // namespace Assets::TowerDefinitions
