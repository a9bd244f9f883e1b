// The periodic rules of the support towers, called by their ability-support routine: the
// Blacksmith and Well buff a tower, Polar and Incantation curse a creep, Nova and Vapor strike
// every creep around them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/DamageTable.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/CreepPatch.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::CatalogueQueries;
using Assets::TowerDefinitions::DamageTable;
using Assets::TowerDefinitions::TowerUtility;
using Tessik::GameControl;

constexpr double kVaporAftershockDelay = 0.5;
constexpr float kStrikeEffectSeconds = 1.f;

void Play(const engine::AudioClip* clip) {
    Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(clip);
}

std::string Label(const char* text, int level) {
    return std::string(text) + std::to_string(level) + ")";
}

using Mechanics::CreepsAround;

// Buffable towers in range that carry no buff of this kind; the best buff target of them.
template <typename HasBuff>
UnitTower* BuffTarget(const glm::vec3& pos, float rawRange, HasBuff hasBuff) {
    std::vector<UnitTower*> candidates;
    for (UnitTower* t : GameControl::GetUnitWithinRange<UnitTower>(pos, GameControl::TowerMask(),
                                                                   rawRange, 0, false))
        if (!hasBuff(*t) && TowerUtility::IsBuffAble(*t)) candidates.push_back(t);
    return TowerUtility::GetBuffTarget(candidates);
}

// What the aftershocks of one Vapor pulse share: the creeps around the tower, kept for all of
// them (they go off together, half a second after the pulse), and their log label.
struct VaporPulse {
    glm::vec3 center{0, 0, 0};
    float reach = 0;  // an aftershock's point is within the pulse's radius of the centre
    std::string label;
    CreepPatch patch;
    int gathered = 0;
    std::vector<UnitCreep*> hits;  // an aftershock's creeps
};

// What a Vapor aftershock keeps of its tower, so it runs to its end if the tower leaves.
struct VaporShock {
    engine::Ref<UnitTower> tower;
    float damage = 0;
    float abilityRange = 0;
    int damageType = 0;
    std::shared_ptr<VaporPulse> pulse;
};

// Gathering again after a creep has died costs one query of the whole pulse; past two the
// aftershocks query alone.
constexpr int kMaxGathers = 2;
constexpr int kArmourTypesKept = 8;

// One aftershock's hits, in a plain function so that its loop keeps its values in registers
// rather than in the routine's frame.
void Aftershock(const VaporShock& shock, const glm::vec3& point) {
    VaporPulse& pulse = *shock.pulse;
    const float radius = SpawnManager::SearchRadius(shock.abilityRange);
    if (!pulse.patch.Fresh() && pulse.gathered < kMaxGathers) {
        pulse.patch.Gather(pulse.center, pulse.reach + radius + 1.f);
        ++pulse.gathered;
    }
    // The pulse's list, reused by each of its aftershocks in turn: a hit cannot start another.
    std::vector<UnitCreep*>& creeps = pulse.hits;
    creeps.clear();
    pulse.patch.Query(point, radius, creeps);
    // The tower looked up again only after some object has gone.
    UnitTower* tower = shock.tower.Get();
    uint64_t changes = engine::ObjectRegistry::Changes();
    // The damage-type matrix read once per armour type of the creeps hit.
    std::array<float, kArmourTypesKept> dealt;
    dealt.fill(-1.f);
    for (UnitCreep* creep : creeps) {
        const int armour = creep->armorType;
        float damage = 0;
        if (armour >= 0 && armour < kArmourTypesKept) {
            float& kept = dealt[static_cast<size_t>(armour)];
            if (kept < 0) kept = shock.damage * DamageTable::GetModifier(armour, shock.damageType);
            damage = kept;
        } else {
            damage = shock.damage * DamageTable::GetModifier(armour, shock.damageType);
        }
        if (engine::ObjectRegistry::Changes() != changes) {
            tower = shock.tower.Get();
            changes = engine::ObjectRegistry::Changes();
        }
        creep->ApplyDamage(damage, pulse.label, tower);
    }
}

engine::Routine VaporAftershock(VaporShock shock, glm::vec3 point) {
    co_await engine::Seconds(kVaporAftershockDelay);
    Aftershock(shock, point);
}

// The aftershock at a creep the pulse hit. On the manager, so it outlives a tower sold
// meanwhile.
void StartAftershock(UnitTower& tower, const glm::vec3& point,
                     const std::shared_ptr<VaporPulse>& pulse) {
    VaporShock shock{&tower, tower.damage, tower.abilityRange, tower.damageType, pulse};
    Mechanics::Runner(&tower)->StartRoutine(VaporAftershock(std::move(shock), point));
}

}  // namespace

void ZorTowerMechanicManager::ProcessBlackSmithTarget(UnitTower* tower, glm::vec3 pos,
                                                      float rawRange) {
    if (!tower) return;
    UnitTower* target =
        BuffTarget(pos, rawRange, [](const UnitTower& t) { return t.blacksmithBuff != 0; });
    if (!target) return;
    target->ApplyBlackSmithBuff(tower);
    Play(tower->AbilitySound);
}

void ZorTowerMechanicManager::ProcessWellTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    UnitTower* target =
        BuffTarget(pos, rawRange, [](const UnitTower& t) { return t.wellBuff != 0; });
    if (!target) return;
    target->ApplyWellBuff(tower);
    Play(tower->AbilitySound);
}

void ZorTowerMechanicManager::ProcessPolarTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    // The earliest spawned creep that has fewer Polar stacks than this tower's level.
    for (UnitCreep* creep : CreepsAround(pos, rawRange))
        if (creep->polarBuff < tower->level) {
            Play(tower->AbilitySound);
            creep->ApplyPolarBuff(tower);
            return;
        }
}

void ZorTowerMechanicManager::ProcessIncantationTarget(UnitTower* tower, glm::vec3 pos,
                                                       float rawRange) {
    if (!tower) return;
    const std::vector<UnitCreep*> creeps = CreepsAround(pos, rawRange);
    if (creeps.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(creeps.size()));
    Play(tower->AbilitySound);
    creeps[static_cast<size_t>(pick)]->ApplyIncantationBuff(tower);
}

void ZorTowerMechanicManager::ProcessNovaTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    const std::string label = Label("Nova-effect (lvl", tower->level);
    for (UnitCreep* creep : CreepsAround(pos, rawRange)) {
        const engine::Ref<UnitCreep> alive(creep);
        creep->ApplyDamage(tower->GetDamage(), tower->damageType, label, tower);
        // The hit may have ended the creep's object (a split, a removal).
        if (UnitCreep* still = alive.Get()) still->ApplyNovaBuff(tower);
    }
    // Found or not, the nova goes off, shown just in front of the tower.
    Play(tower->AbilitySound);
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffNova(), Mechanics::TowardsViewer(pos),
                          kStrikeEffectSeconds);
}

void ZorTowerMechanicManager::ProcessVaporTarget(UnitTower* tower, glm::vec3 pos, float rawRange) {
    if (!tower) return;
    const std::string label = Label("Vapor Initial hit (lvl", tower->level);
    auto pulse = std::make_shared<VaporPulse>();
    pulse->center = pos;
    pulse->reach = SpawnManager::SearchRadius(rawRange);
    pulse->label = Label("Vapor-target_AOE_effect (lvl", tower->level);
    for (UnitCreep* creep : CreepsAround(pos, rawRange)) {
        const glm::vec3 at = creep->transform()->position();
        creep->ApplyDamage(tower->damage, tower->damageType, label, tower);
        StartAftershock(*tower, at, pulse);
    }
    Play(tower->HitSound);
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffVapor(), Mechanics::TowardsViewer(pos),
                          kStrikeEffectSeconds);
}

}  // namespace Zorvat
