/*
 * Forwards stat requests for a single tower to TowerUtility; the list-wide setup step does nothing
 * and keeps no state.
 */
#include "game/catalogue/ZorTowerSetup.h"

#include "game/catalogue/TowerUtility.h"

namespace Assets::TowerDefinitions {

void ZorTowerSetup::SetupTower(const std::vector<Zorvat::UnitTower*>& /*towerList*/) {}

Zorvat::UnitTower& ZorTowerSetup::GetTowerStats(Zorvat::UnitTower& tower) {
    return TowerUtility::SetTowerStats(tower);
}

}  // namespace Assets::TowerDefinitions
