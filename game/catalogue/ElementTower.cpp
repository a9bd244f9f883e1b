/*
 * Finds the record by its stored Level, not by its position in the list.
 */
#include "game/catalogue/ElementTower.h"

namespace Assets::TowerDefinitions {

LevelStat ElementTower::GetLevelStats() const {
    for (const LevelStat& stat : levelStats_)
        if (stat.Level == level_) return stat;
    return LevelStat{};
}

}  // namespace Assets::TowerDefinitions
