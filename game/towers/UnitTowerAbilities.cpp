// The tower abilities: first, plain forms of the operations the turret routine and the attack
// instance call. The periodic support routines, buffs, Runic, Ephemeral, Magic and Tidal
// resets, and the Trickery clones are filled in with the abilities themselves.
#include "game/towers/UnitTowerAbilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {

using Assets::TowerDefinitions::_TowerType;

UnitTower& UnitTowerAbilities::Self() {
    return static_cast<UnitTower&>(*this);
}

void UnitTowerAbilities::StartAbilityRoutines() {}

engine::Routine UnitTowerAbilities::AbilitySupportRoutine(float cooldown, TargetRule rule) {
    co_await engine::Seconds(0.15);
    while (true) {
        UnitTower& self = Self();
        if (self.dead || self.IsInConstruction() || self.stunned) {
            co_await engine::NextFrame();
            continue;
        }
        if (rule) rule(&self, self.transform()->position(), self.abilityRange);
        co_await engine::Seconds(cooldown);
    }
}

void UnitTowerAbilities::ApplyBlackSmithBuff(UnitTower* source) {
    if (!source) return;
    blacksmithBuff = static_cast<float>(source->level);
    blacksmithBuffMultiplier = source->buffMultiplier;
}

void UnitTowerAbilities::ApplyWellBuff(UnitTower* source) {
    if (!source) return;
    wellBuff = static_cast<float>(source->level);
    wellBuffMultiplier = source->buffMultiplier;
}

void UnitTowerAbilities::ApplyAvengerDebuff() {
    avengerDebuffStack += 1;
    UpdateAvengerDebuff();
}

void UnitTowerAbilities::UpdateAvengerDebuff() {
    avengerDebuff = static_cast<float>(std::pow(0.9, std::max(avengerDebuffStack, 0)));
}

void UnitTowerAbilities::IncreaseHasteCounter() {
    UnitTower& self = Self();
    if (self.type != _TowerType::Haste) return;
    lastHasteIncreaseTime = static_cast<float>(engine::Time::time);
    if (hasteCounter == 15) return;
    hasteCounter += 1;
    UpdateHasteCD();
}

void UnitTowerAbilities::CheckHasteCounter() {
    if (hasteCounter > 0 && engine::Time::time - lastHasteIncreaseTime >= 4.0) {
        hasteCounter = 0;
        hasteCD = Self().cooldown;
    }
}

void UnitTowerAbilities::UpdateHasteCD() {
    hasteCD = Self().cooldown * static_cast<float>(std::pow(0.92, hasteCounter));
}

void UnitTowerAbilities::IncreaseLight() {
    lightCounter += 1;
}

void UnitTowerAbilities::ResetLight() {
    lightCounter = 1;
}

void UnitTowerAbilities::IncreaseAtom() {
    if (dead) return;
    AtomCounter = std::min(AtomCounter + 1, 13);
}

void UnitTowerAbilities::ResetAtom() {
    if (dead) return;
    AtomCounter = AtomCounter / 2;
}

void UnitTowerAbilities::MagicActivate() {
    UnitTower& self = Self();
    const float x = magicRangeExtension - 75;
    magicRangeExtension = self.range + x > self.minRange ? x : -900;
}

void UnitTowerAbilities::TidalActivate() {
    UnitTower& self = Self();
    const float a = tidalAOEReduction + 10;
    tidalAOEReduction = std::min(a, self.aoeRadius);
    if (self.aoeRadius > a) tidalDmgAddition += self.abilityDamage;
}

void UnitTowerAbilities::Clone(int /*trickeryLevel*/) {}

void UnitTowerAbilities::SetClone(UnitTower* parent, float duration) {
    isClone = true;
    cloneParent = parent;
    if (parent) cloneParentID = parent->instanceID;
    Tessik::GameControl::TrickeryClones += 1;
    StartRoutine(CloneTimer(duration));
}

void UnitTowerAbilities::SetClone(UnitTower* parent, int trickeryLevel) {
    SetClone(parent, trickeryLevel == 2 ? 20.f : trickeryLevel == 3 ? 70.f : 10.f);
}

engine::Routine UnitTowerAbilities::CloneTimer(float duration) {
    cloneTimer = duration;
    while (cloneTimer > 0) {
        cloneTimer -= engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    if (UnitTower* parent = cloneParent.Get()) parent->CloneExpired(&Self());
    DestroyClone();
}

void UnitTowerAbilities::CloneExpired(UnitTower* clone) {
    std::erase_if(cloneList,
                  [clone](const engine::Ref<UnitTower>& r) { return !r || r.Get() == clone; });
}

void UnitTowerAbilities::AddTowerToCloneList(UnitTower* clone) {
    if (clone) cloneList.emplace_back(clone);
}

void UnitTowerAbilities::DestroyClone() {
    if (!isClone) return;
    Tessik::GameControl::TrickeryClones -= 1;
    Tessik::BuildManager::RemoveTower(&Self());
    engine::GameObject::Destroy(gameObject());
}

}  // namespace Zorvat
