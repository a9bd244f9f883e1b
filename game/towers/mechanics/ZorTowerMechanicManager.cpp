#include "game/towers/mechanics/ZorTowerMechanicManager.h"

#include "game/catalogue/CatalogueQueries.h"
#include "game/combat/Unit.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/MechanicSource.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

void ZorTowerMechanicManager::Awake() {
    RegisterInstance();
    lifeTowerCounter = 0;
}

void ZorTowerMechanicManager::OnDestroy() {
    UnregisterInstance();
}

MechanicSource MechanicSource::Of(UnitTower* t) {
    MechanicSource s;
    if (!t) return s;
    s.tower = t;
    s.abilityDamage = t->abilityDamage;
    s.damage = t->damage;
    s.abilityEffectMultiplier = t->abilityEffectMultiplier;
    s.abilityRange = t->abilityRange;
    s.damageType = t->damageType;
    s.level = t->level;
    s.abilitySound = t->AbilitySound;
    return s;
}

std::string MechanicSource::Label(const char* text) const {
    return std::string(text) + std::to_string(level) + ")";
}

void MechanicSource::Deal(Unit* target, float dmg, const std::string& label) const {
    if (target) target->ApplyDamage(dmg, damageType, label, tower.Get());
}

void MechanicSource::PlayAbilitySound() const {
    Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(abilitySound);
}

namespace Mechanics {

std::vector<UnitCreep*> CreepsAround(const glm::vec3& pos, float range) {
    return Tessik::GameControl::GetUnitWithinRange<UnitCreep>(pos, Tessik::GameControl::CreepMask(),
                                                              range, 0, false);
}

engine::Component* Runner(UnitTower* tower) {
    if (ZorTowerMechanicManager::instance) return ZorTowerMechanicManager::instance;
    return tower;
}

glm::vec3 TowardsViewer(const glm::vec3& p) {
    return p + 2.f * ZorTowerEffect::CamDir();
}

}  // namespace Mechanics

}  // namespace Zorvat
