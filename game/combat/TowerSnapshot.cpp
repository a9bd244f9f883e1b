/*
 * Copies a tower's combat values into a snapshot that later deals damage and plays sound from
 * those copies, going back to the tower only to name who is responsible.
 */
#include "game/combat/TowerSnapshot.h"

#include "game/catalogue/CatalogueQueries.h"
#include "game/combat/Unit.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
int g_serial = 0;
}  // namespace

TowerSnapshot TowerSnapshot::Of(UnitTower* t) {
    TowerSnapshot s;
    // Taken before the null check, so even an empty snapshot with default values gets its own
    // number.
    s.serial = ++g_serial;
    if (!t) return s;
    s.tower = t;
    s.level = t->level;
    s.damage = t->damage;
    s.abilityDamage = t->abilityDamage;
    s.abilityRange = t->abilityRange;
    s.abilityMultiplier = t->abilityMultiplier;
    s.abilityEffectMultiplier = t->abilityEffectMultiplier;
    s.damageType = t->damageType;
    s.abilitySound = t->AbilitySound;
    return s;
}

std::string TowerSnapshot::Label(const char* text) const {
    // The caller's text must already hold the opening bracket: "Burn (lvl" at level 3 gives "Burn
    // (lvl3)".
    return std::string(text) + std::to_string(level) + ")";
}

void TowerSnapshot::Deal(Unit* target, float dmg, const std::string& label) const {
    if (target) target->ApplyDamage(dmg, damageType, label, tower.Get());
}

void TowerSnapshot::PlayAbilitySound() const {
    Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(abilitySound);
}

}  // namespace Zorvat
