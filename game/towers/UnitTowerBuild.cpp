// A tower's life on its tile: timed construction and deconstruction, the sale with its refund,
// death and fade-out, the upgrade to the next tower and the element upgrade of a basic tower.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/ZorShootObjectManager.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::ZorTowerSetup;

// The sprite colour of an element upgrade, by damage type 1..6; the rest keep their colour.
bool ElementTint(int e, engine::Color* out) {
    switch (e) {
        case 1:
            *out = {90, 180, 255, 255};
            return true;
        case 2:
            *out = {255, 92, 92, 255};
            return true;
        case 3:
            *out = {70, 255, 125, 255};
            return true;
        case 4:
            *out = {150, 80, 0, 255};
            return true;
        case 5:
            *out = {240, 255, 60, 255};
            return true;
        case 6:
            *out = {200, 20, 255, 255};
            return true;
        default:
            return false;
    }
}

}  // namespace

float UnitTower::Build() {
    const float duration = GetBuildDuration();
    StartRoutine(Building(duration, false));
    return duration;
}

void UnitTower::UnBuild() {
    StartRoutine(Building(0, true));
}

std::string UnitTower::Sell() {
    if (sold) return "Tower already sold";
    sold = true;
    StartRoutine(Building(0, true));
    return "";
}

engine::Routine UnitTower::Building(float duration, bool reverse) {
    // A new construction or sale takes over from one still running, so a tower sold while it is
    // being built never completes that construction afterwards.
    const int serial = ++buildSerial_;
    builtDuration = 0;
    construction = reverse ? _Construction::Deconstructing : _Construction::Constructing;
    buildDuration = duration;
    const glm::vec3 pos = transform()->position();
    const glm::quat rot = transform()->rotation();
    if (buildingEffect) ObjectPoolManager::Spawn(buildingEffect, pos, rot);
    if (!reverse && onConstructionStartE.HasSubscribers()) onConstructionStartE.Raise(this);

    if (buildDuration > 0) {
        co_await engine::NextFrame();
        if (serial != buildSerial_) co_return;
        if (reverse && playDeconstructAnimation) playDeconstructAnimation();
        if (!reverse && playConstructAnimation) playConstructAnimation();
        while (true) {
            builtDuration += engine::Time::deltaTime;
            if (builtDuration > buildDuration) break;
            co_await engine::NextFrame();
            if (serial != buildSerial_) co_return;
        }
    }

    construction = _Construction::None;
    if (!reverse) {
        if (onConstructionCompleteE.HasSubscribers()) onConstructionCompleteE.Raise(this);
        if (builtEffect)
            ObjectPoolManager::Spawn(builtEffect, transform()->position(), transform()->rotation());
        co_return;
    }
    CompleteSale();
}

void UnitTower::CompleteSale() {
    if (onSoldE.HasSubscribers()) onSoldE.Raise(this);
    Tessik::BuildManager::RemoveTower(this);
    if (!isClone) {
        Tessik::ResourceManager::GainResource(GetSellValue(), Tessik::GoldSource::Sale);
    } else {
        // A clone leaves its parent's list and the clone count as on expiry; it pays nothing.
        if (UnitTower* parent = cloneParent.Get()) parent->CloneExpired(this);
        Tessik::GameControl::TrickeryClones -= 1;
    }
    std::erase_if(cloneList, [](const engine::Ref<UnitTower>& r) { return !r; });
    if (!cloneList.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(cloneList.size()));
        if (UnitTower* clone = cloneList[static_cast<size_t>(pick)].Get()) clone->DestroyClone();
    }
    Dead(nullptr);
}

bool UnitTower::Dead(Unit* /*killer*/) {
    if (dead) return false;
    dead = true;
    StartRoutine(FadeOut());
    if (gameObject()->activeInHierarchy()) StartRoutine(_Dead(fadeDuration));
    return true;
}

engine::Routine UnitTower::FadeOut() {
    float t = 0;
    while (t < 1) {
        const float alpha = 1 - std::min(t, 1.f);
        spRenderer.color.a = static_cast<uint8_t>(std::clamp(alpha * 255.f + 0.5f, 0.f, 255.f));
        t += engine::Time::deltaTime / fadeDuration;
        co_await engine::NextFrame();
    }
}

UnitTower* UnitTower::Upgrade() {
    UnitTower* next = nextLevelTower.Get();
    if (!next) return nullptr;
    UnitTower* tower = Tessik::BuildManager::InstantiateTower(next, transform()->position(),
                                                              transform()->rotation());
    if (!tower) return nullptr;
    tower->InitTower(instanceID);
    ZorTowerSetup::GetTowerStats(*tower);
    tower->Build();
    if (onUpdateTowerE.HasSubscribers()) onUpdateTowerE.Raise(tower);
    // The old tower leaves without a sale: no refund and none of the sale's events.
    Tessik::BuildManager::RemoveTower(this);
    engine::GameObject::Destroy(gameObject());
    return tower;
}

void UnitTower::UpgradeWithElement(int e, bool build) {
    upgradedWithElement = true;
    level += 1;
    damage *= 3;
    damageType = e;
    shootObject = ZorShootObjectManager::GetElementalComposite(e, aoeRadius);
    engine::Color tint;
    if (ElementTint(e, &tint)) spRenderer.color = tint;
    if (build) Build();
}

}  // namespace Zorvat
