// Player-facing catalogue texts: each tower type's placement tip and per-level effect text.
#pragma once

#include <string>

namespace Assets::TowerDefinitions {

// Placement tip of a tower type, keyed by its _TowerType value; empty for an unknown type.
const std::string& TowerTip(int towerType);

// Effect text of a tower type at a 1-based level. Empty for Arrow, Cannon and Periodic, for an
// unknown type and for a level the tower does not have (1 for Arrow, Cannon and Periodic,
// 1..4 for single-element, 1..3 for dual and 1..2 for triple towers).
const std::string& TowerLevelDescription(int towerType, int level);

}  // namespace Assets::TowerDefinitions
