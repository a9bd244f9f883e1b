#include "game/combat/Unit.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/CombatLog.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

void Unit::Awake() {
    thisObj = gameObject();
    thisT = transform();
}

void Unit::Init() {
    dead = false;
    ++lifeChanges;
    stunned = false;
    fullHP = defaultHP;
    HP = defaultHP;
}

bool Unit::Dead(Unit* /*killlerUnit*/) {
    if (dead) return false;
    dead = true;
    ++lifeChanges;
    return true;
}

void Unit::ApplyEffect(AttackInstance& attInstance) {
    if (dead) {
        attInstance.HitDead();
        return;
    }
    if (IsCreep() && IsInvincible()) {
        attInstance.HitInvincible();
        return;
    }
    if (attInstance.missed) {
        attInstance.HitMissed();
        return;
    }
    // The hit's mechanics see the creep before the damage is taken.
    attInstance.Hit();
    DamageHP(attInstance.damage);
    // Only a predicted kill finishes the unit here; a survivor at 0 HP dies to the next damage.
    const bool killed = attInstance.destroy && HP <= 0 && Dead(attInstance.srcUnit.Get());
    if (UnitTower* tower = attInstance.srcTower.Get()) {
        tower->stats.damageDealt += std::max(attInstance.damage, 0.0f);
        if (killed) tower->stats.kills += 1;
    }
}

void Unit::DamageHP(float dmg) {
    if (dmg < 0) {
        engine::Log::Warning(" dmg>0 - " + FormatFloat(dmg));
        dmg = 0;
    }
    HP -= dmg;
    if (UnitCreep* creep = GetUnitCreep()) {
        // A blow that takes the creep to 0 or below leaves nothing to split.
        if (creep->swarm && HP > 0 && HP <= 0.5f * fullHP) creep->Swarm();
        // Even a killing blow sends a TimeLapse creep back, once per life.
        if (creep->timeLapse && HP <= 0.33f * fullHP) creep->TimeLapse();
    }
    onDamagedE.Raise(this);
}

void Unit::ApplyDamage(float dmg, int dmgType, const std::string& dmgSrc, UnitTower* tower) {
    dmg *= Assets::TowerDefinitions::DamageTable::GetModifier(armorType, dmgType);
    ApplyDamage(dmg, dmgSrc, tower);
}

void Unit::ApplyDamage(float dmg, const std::string& dmgSrc, UnitTower* tower) {
    const bool wasDead = dead;
    DamageHP(dmg);
    bool killed = false;
    if (HP <= 0) {
        // An Avenger creep debuffs the tower whose damage took it down; damage landing on its
        // corpse (a burn still ticking) avenges nothing more.
        if (tower && IsCreep() && !wasDead) {
            UnitCreep* creep = GetUnitCreep();
            if (creep && creep->avenger) tower->ApplyAvengerDebuff();
        }
        killed = Dead(nullptr);
    }
    if (tower && !wasDead) {
        tower->stats.damageDealt += std::max(dmg, 0.0f);
        if (killed) tower->stats.kills += 1;
    }

    if (!CombatLog::On()) return;
    std::string line = grey + dmgSrc + " damages " + unitName + " for " + FormatFloat(dmg) +
                       (wasDead ? ". Target already dead." : ". ") + endCol;
    if (killed) line += red + "target is destroyed." + endCol;
    CombatLog::Write(line);
}

void Unit::RestoreHP(float value) {
    HP = std::clamp(HP + value, 0.0f, std::max(fullHP, 0.0f));
}

void Unit::ApplyStun(float duration) {
    stunDuration = duration;
    if (!stunned) StartRoutine(StunRoutine());
}

engine::Routine Unit::StunRoutine() {
    stunned = true;
    // Counted after each frame, so a stun lasts its full duration.
    while (stunDuration > 0) {
        co_await engine::NextFrame();
        stunDuration -= engine::Time::deltaTime;
    }
    stunned = false;
}

engine::Routine Unit::_Dead(float delay) {
    if (delay > 0) {
        co_await engine::Seconds(delay);
    } else {
        co_await engine::NextFrame();
    }
    ObjectPoolManager::Unspawn(thisObj);
}

}  // namespace Zorvat
