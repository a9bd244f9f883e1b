// The catalogue as typed rows: one row per tower type, one row of level values per type.
#pragma once
#include <string>
#include <vector>

#include "game/types/BuffPriority.h"
#include "game/types/TargetPriority.h"
#include "game/types/TowerType.h"

namespace Assets::TowerDefinitions {

// Which of the two hooks an entry carries.
enum class TowerHooks { None, Damage, Radius, DamageAndRadius };

struct TowerTypeRow {
    int number;
    _TowerType type;
    std::string name;
    std::vector<int> elements;  // element numbers 1..6, ascending
    int damageType;
    float range;  // distances in game units
    float minRange;
    float splashRadius;
    float cooldown;  // seconds
    Zorvat::_TargetPriority targetPriority;
    bool standardTurret;
    float abilityRange;
    float abilityEffectMultiplier;
    TowerHooks hooks;
};

// Values per level from level 1 upwards; an empty list means 0 at every level.
struct TowerLevelRow {
    _TowerType type;
    std::vector<std::string> names;
    std::vector<float> damage;
    std::vector<_BuffPriority> buffPriority;
    std::vector<float> abilityDamage;
    std::vector<float> abilityMultiplier;
    std::vector<float> buffMultiplier;
};

// In catalogue order (the No. column).
const std::vector<TowerTypeRow>& TowerTypeTable();
// In catalogue order as well.
const std::vector<TowerLevelRow>& TowerLevelTable();

}  // namespace Assets::TowerDefinitions
