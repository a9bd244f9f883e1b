// The hit outcome of an attack instance: its combat-log line and the on-hit and on-kill
// mechanics of the attacking tower's type.
#include "engine/log/Log.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/CombatLog.h"
#include "game/combat/Unit.h"
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using M = ZorTowerMechanicManager;

// The tower type's mechanic on a creep. Runs before the hit's damage is taken.
void DispatchMechanic(const AttackInstance& a, UnitTower* tower, UnitCreep* creep) {
    const glm::vec3& impact = a.impactPoint;
    switch (tower->type) {
        case _TowerType::Fire:
            // An area shot makes one attack instance per creep, so without this test the mechanic
            // would run for each creep splashed.
            if (a.isMainTarget) M::FireTowerHit(tower, impact, creep);
            break;
        case _TowerType::Darkness:
            // The destroy flag is the prediction made when the damage was computed, not an
            // observed death, since the creep has not lost its HP yet.
            if (a.destroy) M::DarknessTowerHit(tower, impact, creep, a.damage);
            break;
        case _TowerType::Flame:
            M::FlameTowerHit(tower, impact, creep);
            break;
        case _TowerType::Life:
            if (a.destroy) M::LifeTowerKill(tower, impact);
            break;
        case _TowerType::Flooding:
            M::FloodingTowerHit(tower, impact);
            break;
        case _TowerType::Quake:
            M::QuakeTowerHit(tower, impact);
            break;
        case _TowerType::Jinx:
            M::JinxTowerHit(tower, impact);
            break;
        case _TowerType::Money:
            // Separate from MoneyTowerKill, which Compute already called when it predicted the
            // kill; this one waits for the shot to land.
            if (a.destroy) M::MoneyTowerHit(tower, impact, creep);
            break;
        case _TowerType::Runic:
            // Needs both the main target and a clear runicOnCD flag; otherwise the hit deals its
            // damage with no extra mechanic.
            if (a.isMainTarget && !tower->runicOnCD) M::RunicTowerHit(tower, impact, creep);
            break;
        case _TowerType::Geyser:
            // Applied even when the hit is predicted to kill, unlike the Muck and FlameThrower
            // buffs below.
            creep->ApplyGeyserBuff(tower);
            break;
        case _TowerType::Corrosion:
            // The sound once per shot; the corrosion on every creep the shot hits.
            if (a.isMainTarget)
                Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(tower->AbilitySound);
            creep->ApplyCorrosionBuff(tower);
            break;
        case _TowerType::Muck:
            // A creep predicted to die from this hit gets no buff.
            if (!a.destroy) creep->ApplyMuckBuff(tower);
            break;
        case _TowerType::FlameThrower:
            if (!a.destroy) creep->ApplyFlameThrowerBuff(tower);
            break;
        default:
            break;
    }
}

}  // namespace

void AttackInstance::Hit() {
    UnitTower* tower = srcTower.Get();
    Unit* src = srcUnit.Get();
    Unit* tgt = tgtUnit.Get();
    // Process is what fills srcTower, so an instance that was neither processed nor given a tower
    // by hand stops here without a log line or mechanic.
    if (!tower || !tgt || !src) return;

    // The check comes before the string is built, so a disabled log costs no allocation per hit.
    if (CombatLog::On()) {
        std::string line = src->unitName + " - lvl" + std::to_string(src->GetLevel()) + " " + "(" +
                           Assets::TowerDefinitions::DamageTable::GetDamageName(src->damageType) +
                           ")" + " attacks " + tgt->unitName + " for " + FormatFloat(damage) + ". ";
        if (destroy) line += red + "target is destroyed." + endCol;
        CombatLog::Write(line);
    }

    // A target that is not a creep gets the log line but no mechanic.
    if (UnitCreep* creep = tgt->GetUnitCreep()) DispatchMechanic(*this, tower, creep);
}

}  // namespace Zorvat
