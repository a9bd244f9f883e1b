// Text dumps of the catalogue and the damage-type matrix for the command line.
#pragma once
#include <string>

namespace Assets::TowerDefinitions {

// One JSON array of every entry in catalogue order, with its level records and their prices.
std::string DumpCatalogue();
// Seven lines, one per armour type, of the seven damage-type multipliers.
std::string DumpMatrix();

}  // namespace Assets::TowerDefinitions
