// The Trickery tower's clones: which tower it copies and when, where a clone stands, how long
// it lives, and the clone count of the match.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/TowerUtility.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/UnitTower.h"
#include "game/towers/UnitTowerAbilities.h"
#include "game/towers/effects/ZorTowerEffect.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::TowerUtility;
using Tessik::GameControl;

constexpr double kTrickeryFirstWait = 0.5;
constexpr double kTrickeryRetry = 0.1;
constexpr double kTrickeryAfterClone = 15.0;
constexpr float kNoPointHeight = 100.f;  // the build manager answers far above this
constexpr int kTrickedOutCount = 10;

}  // namespace

float UnitTowerAbilities::CloneDuration(int trickeryLevel) {
    if (trickeryLevel == 2) return 20.f;
    if (trickeryLevel == 3) return 70.f;
    return 10.f;
}

engine::Routine UnitTowerAbilities::TrickeryRoutine() {
    co_await engine::Seconds(kTrickeryFirstWait);
    while (true) {
        if (IsInConstruction()) {
            co_await engine::NextFrame();
            continue;
        }
        UnitTower& self = Self();
        std::vector<UnitTower*> candidates;
        for (UnitTower* t : GameControl::GetUnitWithinRange<UnitTower>(
                 transform()->position(), GameControl::TowerMask(), self.abilityRange, 0, false))
            if (t != &self && !t->isClone && t->clonedCD <= 0 && TowerUtility::IsBuffAble(*t) &&
                t->target.Get())
                candidates.push_back(t);
        if (candidates.empty()) {
            co_await engine::Seconds(kTrickeryRetry);
            continue;
        }
        if (UnitTower* pick = TowerUtility::GetBuffTarget(candidates)) pick->Clone(self.level);
        // Also when no free tile took a clone.
        co_await engine::Seconds(kTrickeryAfterClone);
    }
}

void UnitTowerAbilities::Clone(int trickeryLevel) {
    UnitTower& self = Self();
    const glm::vec3 point = Tessik::BuildManager::GetNearestBuildPoint(transform()->position());
    if (point.y > kNoPointHeight) return;
    const UnitTower* tpl = Tessik::BuildManager::GetTowerTemplate(self.index);
    if (!tpl) return;
    PlayAbilitySound();
    clonedCD = kCloneCooldown;
    const glm::quat turn = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    UnitTower* clone = Tessik::BuildManager::InstantiateTower(tpl, point, turn);
    if (!clone) return;
    // A copy of this tower as it stands: its template's type and level, and what an element
    // upgrade of a basic tower changed.
    clone->level = self.level;
    clone->damageType = self.damageType;
    clone->upgradedWithElement = self.upgradedWithElement;
    clone->spRenderer = self.spRenderer;
    clone->SetClone(&self, CloneDuration(trickeryLevel));
    // The catalogue knows no element-upgraded basic tower: it keeps its parent's tripled
    // damage and element shot.
    if (self.upgradedWithElement) {
        clone->damage = self.damage;
        clone->shootObject = self.shootObject;
    }
    cloneList.emplace_back(clone);
}

void UnitTowerAbilities::SetClone(UnitTower* parent, float duration) {
    isClone = true;
    cloneRemoved_ = false;
    cloneParent = parent;
    if (parent) cloneParentID = parent->instanceID;
    GameControl::TrickeryClones += 1;
    if (GameControl::TrickeryClones >= kTrickedOutCount &&
        UnitTower::onTrickedOutE.HasSubscribers())
        UnitTower::onTrickedOutE.Raise();
    StartRoutine(CloneTimer(duration));
    ShowOnTower(ZorTowerEffect::GetEffTrickery(), duration);
    UnitTower& self = Self();
    self.InitTower(0);
    Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(self);
}

void UnitTowerAbilities::SetClone(UnitTower* parent, int trickeryLevel) {
    SetClone(parent, CloneDuration(trickeryLevel));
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
    // A clone sold meanwhile (dead) has already left the count.
    if (!isClone || cloneRemoved_ || dead) return;
    cloneRemoved_ = true;
    UnitTower& self = Self();
    // The interface's own selection is cleared here too once the tower panels exist.
    SelectionControl::RemoveSelectedTower(&self);
    GameControl::TrickeryClones -= 1;
    Tessik::BuildManager::RemoveTower(&self);
    engine::GameObject::Destroy(gameObject());
}

}  // namespace Zorvat
