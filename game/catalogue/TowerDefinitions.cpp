/*
 * Turns the rows of the type, level and text tables into catalogue entries and copies an entry's
 * values onto a tower. GetTower and GetTowers both go through BuildEntry, which joins the tables
 * by tower type. SetTowerProperties then selects the record for the tower's own level, so
 * tower.level must be set before the call. It writes that level into the entry, so an entry shared
 * between towers keeps the level of the last one.
 */
#include "game/catalogue/TowerDefinitions.h"

#include <string>

#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/ElementTower.h"
#include "game/catalogue/TowerHooks.h"
#include "game/catalogue/TowerTable.h"
#include "game/catalogue/TowerTexts.h"
#include "game/towers/UnitTower.h"

namespace Assets::TowerDefinitions {

namespace {

// Lets a value list be shorter than the list of names: {} gives 0 at every level, and Well's
// {0.13, 0.26, 0.5} gives 0.5 at index 2.
float At(const std::vector<float>& perLevel, size_t i) {
    return i < perLevel.size() ? perLevel[i] : 0;
}

// The number of names decides how many levels there are; the other lists are read by the same
// index. Index 0 becomes level 1, which is also how TowerLevelDescription counts.
std::vector<LevelStat> BuildLevels(const TowerLevelRow& row) {
    std::vector<LevelStat> levels;
    const int type = static_cast<int>(row.type);
    for (size_t i = 0; i < row.names.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        levels.push_back(LevelStat{
            .Name = row.names[i],
            .Level = level,
            .Description = TowerLevelDescription(type, level),
            .Damage = At(row.damage, i),
            .BuffPriority = i < row.buffPriority.size() ? row.buffPriority[i] : _BuffPriority{},
            .AbilityDamage = At(row.abilityDamage, i),
            .AbilityMultiplier = At(row.abilityMultiplier, i),
            .BuffMultiplier = At(row.buffMultiplier, i),
        });
    }
    return levels;
}

// The pointer leads into the static level table, so it stays valid after the return.
const TowerLevelRow* LevelRowOf(_TowerType type) {
    for (const TowerLevelRow& row : TowerLevelTable())
        if (row.type == type) return &row;
    return nullptr;
}

// A type without a level row still gets an entry, only with no level records; SetTowerProperties
// then applies its "No Match Found" values.
std::shared_ptr<IElementTower> BuildEntry(const TowerTypeRow& row) {
    auto entry = std::make_shared<ElementTower>();
    entry->SetName(row.name);
    entry->SetNumber(row.number);
    entry->SetType(row.type);
    entry->SetElementList(row.elements);
    entry->SetTip(TowerTip(static_cast<int>(row.type)));
    if (const TowerLevelRow* levels = LevelRowOf(row.type))
        entry->SetLevelStats(BuildLevels(*levels));
    entry->SetAOERadius(row.splashRadius);
    entry->SetCoolDown(row.cooldown);
    entry->SetDamageType(row.damageType);
    entry->SetRange(row.range);
    entry->SetMinRange(row.minRange);
    entry->SetTargetPriority(row.targetPriority);
    entry->SetUserStandardTurrentRoutine(row.standardTurret);
    entry->SetAbilityRange(row.abilityRange);
    entry->SetAbilityEffectMultiplier(row.abilityEffectMultiplier);
    // The row decides whether a hook is attached; the function itself is looked up by type. With
    // None or Radius the damage method stays empty.
    if (row.hooks == TowerHooks::Damage || row.hooks == TowerHooks::DamageAndRadius)
        entry->SetDamageMethod(DamageFunctionFor(row.type));
    if (row.hooks == TowerHooks::Radius || row.hooks == TowerHooks::DamageAndRadius)
        entry->SetAoeRadiusMethod(AoeRadiusFunctionFor(row.type));
    return entry;
}

}  // namespace

std::shared_ptr<IElementTower> TowerDefinitions::GetTower(_TowerType type) {
    for (const TowerTypeRow& row : TowerTypeTable())
        if (row.type == type) return BuildEntry(row);
    return nullptr;
}

std::vector<std::shared_ptr<IElementTower>> TowerDefinitions::GetTowers() {
    std::vector<std::shared_ptr<IElementTower>> towers;
    towers.reserve(TowerTypeTable().size());
    for (const TowerTypeRow& row : TowerTypeTable()) towers.push_back(BuildEntry(row));
    return towers;
}

Zorvat::UnitTower& TowerDefinitions::SetTowerProperties(Zorvat::UnitTower& tower,
                                                        IElementTower& element) {
    // Must precede GetLevelStats, which searches for the level stored in the entry.
    element.SetLevel(tower.level);
    LevelStat stat = element.GetLevelStats();
    // An empty name is the mark of a missing level, because a real record may well have 0 damage,
    // as Windstorm's do. Only the per-level values are blanked; range, cooldown and hooks still
    // come from the entry.
    if (stat.Name.empty())
        stat = LevelStat{.Name = "Was not found", .Description = "No Match Found", .Damage = 0};

    // The tower gets its own copy of the function, and after the fallback below it is never left
    // empty, so it can be called without a test.
    tower.DamageMethod = element.DamageMethod();
    if (!tower.DamageMethod)
        tower.DamageMethod = [](float damage, const Attack&) { return damage; };
    tower.AoeRadiusMethod = element.AoeRadiusMethod();
    if (!tower.AoeRadiusMethod)
        tower.AoeRadiusMethod = [](float radius, const HitShoot&) { return radius; };

    // "Water 3" from level 2 on; a level-1 tower keeps the bare trailing blank.
    tower.unitName = element.Name() + " ";
    if (element.Level() >= 2) tower.unitName += std::to_string(element.Level());

    tower.zorList = element.ElementList();
    tower.description = stat.Description;
    tower.aoeRadius = element.AOERadius();
    tower.cooldown = element.CoolDown();
    tower.damage = stat.Damage;
    tower.range = element.Range();
    tower.minRange = element.MinRange();
    tower.abilityRange = element.AbilityRange();
    tower.abilityEffectMultiplier = element.AbilityEffectMultiplier();
    tower.abilityDamage = stat.AbilityDamage;
    tower.abilityMultiplier = stat.AbilityMultiplier;
    tower.buffMultiplier = stat.BuffMultiplier;
    tower.useStandardTurretRoutine = element.UserStandardTurrentRoutine();
    tower.damageType = element.DamageType();
    tower.targetPriority = element.TargetPriority();
    tower.buffPriority = stat.BuffPriority;
    tower.level = element.Level();

    CatalogueQueries::GetSounds(tower);
    // Has to follow GetSounds, so that it judges the sounds as that call leaves them; a tower
    // without an ability sound uses its hit sound.
    if (!tower.AbilitySound) tower.AbilitySound = tower.HitSound;
    return tower;
}

}  // namespace Assets::TowerDefinitions
