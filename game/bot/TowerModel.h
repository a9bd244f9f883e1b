// What the bot reads off a tower card (the catalogue): damage per second, reach, damage type,
// prices and the support towers' buffs, with a rough weight for each tower's mechanic.
#pragma once
#include <vector>

#include "game/types/TowerType.h"

namespace Zorvat {

struct TowerModel {
    using Type = Assets::TowerDefinitions::_TowerType;

    // Damage per second against a wave of creeps walking in file, the mechanic included
    // (splash, bounces, burns, streaks...); support towers fire too, besides their buffs.
    static float Dps(Type type, int level);
    // Damage of one hit (splash, bursts and bounces not counted); 0 for area towers.
    static float Shot(Type type, int level);
    static int DamageType(Type type);
    static float Range(Type type);     // world units
    static float MinRange(Type type);  // world units
    static int MaxLevel(Type type);
    static std::vector<int> Elements(Type type);  // element numbers 1..6
    // The gold that raising a tower to `level` costs (building it for level 1).
    static int Cost(Type type, int level);
    static int Value(Type type, int level);
    // Support towers: Blacksmith adds damage, Well attack speed; the factor a buffed tower's
    // damage per second is multiplied by. 1 for every other tower.
    static bool IsSupport(Type type);
    static float BuffFactor(Type type, int level);
    static bool Buffable(Type type);
    // The tower type made of these elements (Arrow when none).
    static Type Combined(std::vector<int> elements);
};

}  // namespace Zorvat
