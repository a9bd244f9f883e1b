// The build manager's entry point for applying the catalogue to tower units.
#pragma once
#include <vector>

namespace Zorvat {
class UnitTower;
}

namespace Assets::TowerDefinitions {

class ZorTowerSetup {
  public:
    // Nothing to prepare: the catalogue is applied tower by tower.
    static void SetupTower(const std::vector<Zorvat::UnitTower*>& towerList);
    static Zorvat::UnitTower& GetTowerStats(Zorvat::UnitTower& tower);
};

}  // namespace Assets::TowerDefinitions
