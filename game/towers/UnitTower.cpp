#include "game/towers/UnitTower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/Rounding.h"
#include "game/core/ZorMode.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::TowerUtility;

constexpr int kTowerLayer = 29;
constexpr float kGameUnitsPerWorldUnit = 64.5f;

}  // namespace

void UnitTower::Awake() {
    isTower = true;
    gameObject()->layer = kTowerLayer;
    Unit::Awake();
}

void UnitTower::InitTower(int id) {
    dead = false;
    stunned = false;
    fullHP = defaultHP;
    HP = defaultHP;
    instanceID = id;
    Tessik::BuildManager::AddTower(this);
    // Read before the catalogue is applied: the template's own type and level.
    value = {TowerUtility::GetCost(level, type), type == _TowerType::Periodic ? 1 : 0};
    // The target scan, the turret routine, the ability routines and the choice of shoot object
    // start here once the tower's firing is in.
}

void UnitTower::SetAsSampleTower(UnitTower* /*tpl*/) {
    isSampleTower = true;
    transform()->SetPosition({0.f, 9999.f, 0.f});
}

float UnitTower::GetDamage() {
    return avengerDebuff * std::max(damage, 0.0f);
}

float UnitTower::GetCooldown() {
    return std::max(0.05f, type == _TowerType::Haste ? hasteCD : cooldown);
}

float UnitTower::GetRange() {
    // The Magic tower's shrinking range is deliberately left unclamped.
    const float gameUnits =
        type == _TowerType::Magic ? range + magicRangeExtension : std::max(range, 0.0f);
    return gameUnits / kGameUnitsPerWorldUnit;
}

float UnitTower::GetAOERadius() {
    return aoeRadius / kGameUnitsPerWorldUnit;
}

float UnitTower::GetBuildDuration() const {
    return TowerUtility::GetBuildDuration(static_cast<int>(zorList.size()), level,
                                          type == _TowerType::Periodic);
}

namespace {

bool IsBasic(_TowerType type) {
    return type == _TowerType::Arrow || type == _TowerType::Cannon;
}

// Adding an element to a basic tower is priced by the tower, not the catalogue.
constexpr int kBasicCombineCost = 125;
constexpr int kBasicElementValue = 200;

}  // namespace

std::vector<int> UnitTower::GetCost() const {
    return {TowerUtility::GetCost(level, type)};
}

std::vector<int> UnitTower::GetCombineCost() const {
    if (IsBasic(type) && level == 1) return {kBasicCombineCost, 0};
    return {TowerUtility::GetCombineCost(level, type), 0};
}

std::vector<int> UnitTower::GetValue() const {
    if (IsBasic(type) && level == 2) return {kBasicElementValue, 0};
    return {TowerUtility::GetCost(level, type)};
}

std::vector<int> UnitTower::GetSellValue() const {
    const double m = TowerUtility::GetSellMultiplier(ZorMode::InRandomMode(),
                                                     static_cast<int>(zorList.size()), type);
    if (IsBasic(type) && level == 2) return {RoundHalfToEven(m * kBasicElementValue), 0};
    return {RoundHalfToEven(m * TowerUtility::GetSellValue(level, type))};
}

std::shared_ptr<Assets::TowerDefinitions::IElementTower> UnitTower::GetElementTower() const {
    return TowerUtility::GetElementTower(*this);
}

Assets::TowerDefinitions::LevelStat UnitTower::GetLevelStats(
    const Assets::TowerDefinitions::IElementTower* elementTower) const {
    if (elementTower) return elementTower->GetLevelStats();
    return GetElementTower()->GetLevelStats();
}

}  // namespace Zorvat
