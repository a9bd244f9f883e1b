// One level of a tower type: its name, effect text and combat values.
#pragma once
#include <string>

#include "game/types/BuffPriority.h"

namespace Assets::TowerDefinitions {

struct LevelStat {
    std::string Name;
    int Level = 0;
    std::string Description;
    float Damage = 0;
    _BuffPriority BuffPriority{};
    float AbilityDamage = 0;
    float AbilityMultiplier = 0;
    float BuffMultiplier = 0;
};

}  // namespace Assets::TowerDefinitions
