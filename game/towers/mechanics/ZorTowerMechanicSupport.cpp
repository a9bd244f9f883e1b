// The periodic rules of the support towers, called by their ability-support routine: the
// Blacksmith and Well buff a tower, Polar and Incantation curse a creep, Nova and Vapor strike
// every creep around them.
#include <string>

#include "engine/random/Random.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::TowerUtility;
using Tessik::GameControl;

constexpr double kVaporAftershockDelay = 0.5;

std::string Label(const char* text, int level) {
    return std::string(text) + std::to_string(level) + ")";
}

std::vector<UnitCreep*> CreepsAround(const glm::vec3& pos, float range) {
    return GameControl::GetUnitWithinRange<UnitCreep>(pos, GameControl::CreepMask(), range, 0,
                                                      false);
}

// Buffable towers in range that carry no buff of this kind; the best buff target of them.
template <typename HasBuff>
UnitTower* BuffTarget(const glm::vec3& pos, float rawRange, HasBuff hasBuff) {
    std::vector<UnitTower*> candidates;
    for (UnitTower* t : GameControl::GetUnitWithinRange<UnitTower>(pos, GameControl::TowerMask(),
                                                                   rawRange, 0, false))
        if (!hasBuff(*t) && TowerUtility::IsBuffAble(*t)) candidates.push_back(t);
    return TowerUtility::GetBuffTarget(candidates);
}

// What a Vapor aftershock keeps of its tower, so it runs to its end if the tower leaves.
struct VaporShock {
    engine::Ref<UnitTower> tower;
    float damage = 0;
    float abilityRange = 0;
    int damageType = 0;
    int level = 1;
};

engine::Routine VaporAftershock(VaporShock shock, glm::vec3 point) {
    co_await engine::Seconds(kVaporAftershockDelay);
    const std::string label = Label("Vapor-target_AOE_effect (lvl", shock.level);
    for (UnitCreep* creep : CreepsAround(point, shock.abilityRange))
        creep->ApplyDamage(shock.damage, shock.damageType, label, shock.tower.Get());
}

}  // namespace

void ZorTowerMechanicManager::ProcessBlackSmithTarget(UnitTower* tower, glm::vec3 pos,
                                                      float rawRange) {
    if (!tower) return;
    UnitTower* target =
        BuffTarget(pos, rawRange, [](const UnitTower& t) { return t.blacksmithBuff != 0; });
    if (!target) return;
    target->ApplyBlackSmithBuff(tower);
    // The tower's AbilitySound plays here once sound is in the game.
}

void ZorTowerMechanicManager::ProcessWellTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    UnitTower* target =
        BuffTarget(pos, rawRange, [](const UnitTower& t) { return t.wellBuff != 0; });
    if (!target) return;
    target->ApplyWellBuff(tower);
}

void ZorTowerMechanicManager::ProcessPolarTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    // The earliest spawned creep that has fewer Polar stacks than this tower's level.
    for (UnitCreep* creep : CreepsAround(pos, rawRange))
        if (creep->polarBuff < tower->level) {
            // PENDING creep debuffs: creep->ApplyPolarBuff(tower) goes here.
            return;
        }
}

void ZorTowerMechanicManager::ProcessIncantationTarget(UnitTower* tower, glm::vec3 pos,
                                                       float rawRange) {
    if (!tower) return;
    const std::vector<UnitCreep*> creeps = CreepsAround(pos, rawRange);
    if (creeps.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(creeps.size()));
    // PENDING creep debuffs: ApplyIncantationBuff(tower) on this creep goes here.
    (void)creeps[static_cast<size_t>(pick)];
}

void ZorTowerMechanicManager::ProcessNovaTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    const std::string label = Label("Nova-effect (lvl", tower->level);
    for (UnitCreep* creep : CreepsAround(pos, rawRange)) {
        const engine::Ref<UnitCreep> alive(creep);
        creep->ApplyDamage(tower->GetDamage(), tower->damageType, label, tower);
        // The hit may have ended the creep's object (a split, a removal).
        if (UnitCreep* still = alive.Get()) {
            // PENDING creep debuffs: still->ApplyNovaBuff(tower) goes here.
            (void)still;
        }
    }
    // The nova effect plays here, found or not, once the effect catalogue exists.
}

void ZorTowerMechanicManager::ProcessVaporTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    const std::string label = Label("Vapor Initial hit (lvl", tower->level);
    for (UnitCreep* creep : CreepsAround(pos, rawRange)) {
        const glm::vec3 at = creep->transform()->position();
        creep->ApplyDamage(tower->damage, tower->damageType, label, tower);
        VaporTowerHit(tower, at);
    }
}

void ZorTowerMechanicManager::VaporTowerHit(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    VaporShock shock{tower, tower->damage, tower->abilityRange, tower->damageType, tower->level};
    // On the manager, so the aftershock outlives a tower sold meanwhile.
    engine::Component* owner = instance ? static_cast<engine::Component*>(instance) : tower;
    owner->StartRoutine(VaporAftershock(shock, point));
}

}  // namespace Zorvat
