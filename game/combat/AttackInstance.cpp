// Computing an attack instance, and the outcome lines of an attack that does not hit.
#include "game/combat/AttackInstance.h"

#include "engine/log/Log.h"
#include "game/catalogue/Attack.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/CombatLog.h"
#include "game/combat/Unit.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::DamageTable;

float ApplyDamageMethod(UnitTower& tower, float damage, const Assets::TowerDefinitions::Attack& a) {
    // A type without a damage function keeps the damage it has.
    return tower.DamageMethod ? tower.DamageMethod(damage, a) : damage;
}

}  // namespace

void AttackInstance::Process() {
    if (processed) return;
    processed = true;

    Unit* src = srcUnit.Get();
    UnitTower* tower = src ? src->GetUnitTower() : nullptr;
    srcTower = tower;
    if (!tower) return;
    Unit* tgt = tgtUnit.Get();
    const Computed c = Compute(*tower, *src, tgt, tgt ? tgt->GetUnitCreep() : nullptr,
                               shootObj.Get(), isMainTarget);
    attackCount = c.attackCount;
    damage = c.damage;
    destroy = c.destroy;
}

AttackInstance::Computed AttackInstance::Compute(UnitTower& tower, Unit& src, Unit* tgt,
                                                 UnitCreep* marked, ShootObject* shot,
                                                 bool isMainTarget) {
    Computed out;
    out.attackCount = tower.attackCounter;
    const float base = src.GetDamage();
    float damage = base;

    const float blacksmith = tower.blacksmithBuff > 0 && tower.blacksmithBuffMultiplier > 0
                                 ? base * tower.blacksmithBuffMultiplier
                                 : 0.0f;

    // The creep's amplifiers, both of the base damage.
    const float incantation = marked ? marked->GetIncantationDamageAddition(base) : 0.f;
    const float corrosion = marked ? marked->GetCorrosionDamageAddition(base) : 0.f;

    const Assets::TowerDefinitions::Attack attack{&tower, &src, tgt, shot, out.attackCount};

    // The tower records its last target only after this shot is computed, so this compares
    // with the shot before.
    const bool sameTarget = tgt && tower.lastTargetAttacked.Get() == tgt;
    switch (tower.type) {
        case _TowerType::Atom:
            // Splash hits keep base damage and leave the streak alone.
            if (!isMainTarget) break;
            if (sameTarget) {
                damage = ApplyDamageMethod(tower, damage, attack);
                tower.IncreaseAtom();
            } else {
                tower.ResetAtom();
            }
            break;
        case _TowerType::Light:
            if (sameTarget) {
                damage = ApplyDamageMethod(tower, damage, attack);
                tower.IncreaseLight();
            } else {
                tower.ResetLight();
            }
            break;
        default:
            damage = ApplyDamageMethod(tower, damage, attack);
            break;
    }

    if (tower.type != _TowerType::Well && tower.type != _TowerType::Blacksmith &&
        tower.type != _TowerType::Trickery)
        damage += blacksmith;
    damage += incantation + corrosion;
    out.damage = damage;

    if (!tgt) return out;
    damage *= DamageTable::GetModifier(tgt->armorType, src.damageType);
    out.damage = damage;

    // A prediction made now: the Money reward is paid whether or not the attack lands.
    if (damage >= tgt->HP) {
        out.destroy = true;
        if (tower.type == _TowerType::Money)
            ZorTowerMechanicManager::MoneyTowerKill(&tower, glm::vec3(0, 0, 0),
                                                    tgt->GetUnitCreep());
    }
    return out;
}

namespace {

// Attacker name and the name of its damage type, as the developer lines open.
std::string Opening(const Unit* src, const Unit* tgt) {
    const std::string srcName = src ? src->unitName : std::string();
    const std::string tgtName = tgt ? tgt->unitName : std::string();
    const std::string dmgName = src ? DamageTable::GetDamageName(src->damageType) : std::string();
    return srcName + "(" + dmgName + ")" + " attacks " + tgtName;
}

}  // namespace

void AttackInstance::HitMissed() {
    if (!ZorMode::InDevMode()) return;
    engine::Log::Info(grey + Opening(srcUnit.Get(), tgtUnit.Get()) + " and missed. " + endCol);
}

void AttackInstance::HitDead() {
    if (!ZorMode::InDevMode()) return;
    engine::Log::Info(grey + Opening(srcUnit.Get(), tgtUnit.Get()) + " for " + FormatFloat(damage) +
                      ". Target already dead." + endCol);
}

void AttackInstance::HitInvincible() {
    if (!ZorMode::InDevMode()) return;
    Unit* src = srcUnit.Get();
    Unit* tgt = tgtUnit.Get();
    if (!src || !tgt) return;
    engine::Log::Info(grey + Opening(src, tgt) + " for " + FormatFloat(damage) +
                      ". Target is invincible." + endCol);
}

AttackInstance AttackInstance::Clone() const {
    AttackInstance copy;
    copy.processed = processed;
    copy.srcUnit = srcUnit;
    copy.tgtUnit = tgtUnit;
    copy.srcTower = srcTower;
    copy.missed = missed;
    copy.critical = critical;
    copy.destroy = destroy;
    copy.damage = damage;
    return copy;
}

}  // namespace Zorvat
