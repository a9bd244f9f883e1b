// The tower unit: creation, initialisation, the per-frame step, the stat accessors and the cost
// and value lists.
#include "game/towers/UnitTower.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/Rounding.h"
#include "game/core/ZorMode.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/types/MatchTypes.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::TowerUtility;

constexpr float kGameUnitsPerWorldUnit = 64.5f;

bool IsBasic(_TowerType type) {
    return type == _TowerType::Arrow || type == _TowerType::Cannon;
}

// These four carry the shoot object of their template; every other type takes one by element.
bool KeepsTemplateShootObject(_TowerType type) {
    return type == _TowerType::Ice || type == _TowerType::Electricity ||
           type == _TowerType::Windstorm || type == _TowerType::Roots;
}

// Adding an element to a basic tower is priced by the tower, not the catalogue.
constexpr int kBasicCombineCost = 125;
// Shared by GetValue and GetSellValue, so the worth and the sale price of a level 2 basic tower
// rest on the same sum.
constexpr int kBasicElementValue = 200;

}  // namespace

void UnitTower::Awake() {
    isTower = true;
    gameObject()->layer = Layer::Tower;
    Unit::Awake();
}

// Call it once per instance: each call goes to AddTower again and starts another set of routines.
void UnitTower::InitTower(int id) {
    dead = false;
    stunned = false;
    fullHP = defaultHP;
    HP = defaultHP;
    instanceID = id;
    Tessik::BuildManager::AddTower(this);
    // Steps 3 to 6 read the template's own values: the catalogue is applied after.
    value = {TowerUtility::GetCost(level, type), type == _TowerType::Periodic ? 1 : 0};
    if (useStandardTurretRoutine) {
        StartRoutine(ScanForTargetRoutine());
        StartRoutine(TurretRoutine());
    }
    StartAbilityRoutines();
    // Periodic takes a shoot object of its own. Types outside the four that keep their template's
    // get one by damage type and area radius, which replaces whatever the template carried.
    if (type == _TowerType::Periodic)
        shootObject = ZorShootObjectManager::GetPeriodicShootObject();
    else if (!KeepsTemplateShootObject(type))
        shootObject = ZorShootObjectManager::SetupShootObject(damageType, aoeRadius);
}

void UnitTower::Update() {
    if (type == _TowerType::Haste && hasteCounter > 0) CheckHasteCounter();
    // No floor is needed, since OnClonedCD only asks whether the value is above 0.
    clonedCD -= engine::Time::deltaTime;
}

void UnitTower::SetAsSampleTower(UnitTower* /*tpl*/) {
    isSampleTower = true;
    transform()->SetPosition({0.f, 9999.f, 0.f});
}

engine::Routine UnitTower::DragNDropRoutine() {
    co_await engine::NextFrame();
}

void UnitTower::HitCallBack() {
    Tessik::AudioManager::PlayTowerSound(HitSound);
}

float UnitTower::GetDamage() {
    // Negative damage counts as 0 before the debuff is applied. With two Avenger stacks the factor
    // is 0.81, so 100 damage becomes 81.
    return avengerDebuff * std::max(damage, 0.0f);
}

float UnitTower::GetCooldown() {
    // The floor keeps a zero or negative cooldown from reaching the caller. A Haste tower answers
    // with hasteCD, so changing its cooldown field has no effect here.
    return std::max(0.05f, type == _TowerType::Haste ? hasteCD : cooldown);
}

float UnitTower::GetRange() {
    // The Magic tower's shrinking range is deliberately left unclamped.
    const float gameUnits =
        type == _TowerType::Magic ? range + magicRangeExtension : std::max(range, 0.0f);
    // A range of 645 gives 10 world units; a Magic tower with that range and an extension of -129
    // gives 516 / 64.5 = 8.
    return gameUnits / kGameUnitsPerWorldUnit;
}

float UnitTower::GetAOERadius() {
    return aoeRadius / kGameUnitsPerWorldUnit;
}

// While the super shot object is not set, a Poison tower uses its ordinary one for those attacks
// too. A counter of 0 also passes the test.
const engine::ObjectTemplate* UnitTower::GetShootObject() {
    // The counter is raised before the shot, so the 4th, 8th, ... attack takes the super shot.
    if (type == _TowerType::Poison && attackCounter % 4 == 0 && poisonSuperShootObject)
        return poisonSuperShootObject;
    return shootObject;
}

float UnitTower::GetBuildDuration() const {
    return TowerUtility::GetBuildDuration(static_cast<int>(zorList.size()), level,
                                          type == _TowerType::Periodic);
}

float UnitTower::GetBuildProgress() const {
    // Guards the divisions below: a construction or sale of no length reads as 0 progress.
    if (buildDuration <= 0) return 0;
    switch (construction) {
        case _Construction::Constructing:
            return builtDuration / buildDuration;
        case _Construction::Deconstructing:
            // A sale runs the progress backwards: 1 second into a deconstruction of 4 seconds
            // gives 0.75.
            return (buildDuration - builtDuration) / buildDuration;
        case _Construction::None:
            break;
    }
    return 0;
}

std::vector<int> UnitTower::GetCost() const {
    // This list has the gold entry alone, while GetCombineCost returns two entries, so check the
    // size before reading index 1.
    return {TowerUtility::GetCost(level, type)};
}

std::vector<int> UnitTower::GetUpgradeCost() const {
    // The length depends on the path: one entry from the next tower's own cost, two zeros when
    // there is no next tower. A cost of 0 can therefore mean that no upgrade exists.
    if (const UnitTower* next = nextLevelTower.Get()) return next->GetCost();
    return {0, 0};
}

std::vector<int> UnitTower::GetCombineCost() const {
    // Only level 1 has the flat price; a basic tower at any other level is priced by the
    // catalogue, like the other types.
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
    // A multiplier of 0.75 sells a level 2 basic tower for 150 gold, whatever the catalogue lists
    // for that level.
    if (IsBasic(type) && level == 2) return {RoundHalfToEven(m * kBasicElementValue), 0};
    return {RoundHalfToEven(m * TowerUtility::GetSellValue(level, type))};
}

std::shared_ptr<Assets::TowerDefinitions::IElementTower> UnitTower::GetElementTower() const {
    return TowerUtility::GetElementTower(*this);
}

Assets::TowerDefinitions::LevelStat UnitTower::GetLevelStats(
    const Assets::TowerDefinitions::IElementTower* elementTower) const {
    // Passing an entry saves the lookup. Without one, the looked-up entry is used unchecked, so
    // the tower must have one in the catalogue. The record is returned by value and does not
    // depend on the temporary pointer.
    if (elementTower) return elementTower->GetLevelStats();
    return GetElementTower()->GetLevelStats();
}

}  // namespace Zorvat
