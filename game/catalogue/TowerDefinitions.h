// The tower catalogue: 44 entries built fresh on every call, and applying one to a tower.
#pragma once
#include <memory>
#include <vector>

#include "game/catalogue/IElementTower.h"

namespace Zorvat {
class UnitTower;
}

namespace Assets::TowerDefinitions {

class TowerDefinitions {
  public:
    // New entries in catalogue order, so no two callers share an entry or its lists.
    static std::vector<std::shared_ptr<IElementTower>> GetTowers();
    // A new entry of the first row of `type` alone (null when there is none): what a lookup by
    // type needs, without building the other 43.
    static std::shared_ptr<IElementTower> GetTower(_TowerType type);
    // Copies the entry's values for the tower's level into the tower; sets element.Level.
    static Zorvat::UnitTower& SetTowerProperties(Zorvat::UnitTower& tower, IElementTower& element);
};

}  // namespace Assets::TowerDefinitions
