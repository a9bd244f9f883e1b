// Economic and structural questions about tower types, answered from the catalogue.
#pragma once
#include <memory>
#include <vector>

#include "game/catalogue/IElementTower.h"
#include "game/types/TowerType.h"

namespace Zorvat {
class UnitTower;
}

namespace Assets::TowerDefinitions {

class TowerUtility {
  public:
    // 0 when the catalogue has no entry of `type` or the entry has no record of `level`.
    static int GetCost(int level, _TowerType type);
    static int GetSellValue(int level, _TowerType type);
    // 425 for a single-element entry, 900 for a dual one, 0 for any other.
    static int GetCombineCost(int level, _TowerType type);
    static float GetBuildDuration(int zorCount, int level, bool isPeriodic);
    // Double, so that value × multiplier lands exactly on the halves the refund rounds to even.
    static double GetSellMultiplier(bool isRandom, int zorCount, _TowerType type);

    // The first entry of that type; the Arrow entry when there is none.
    static std::shared_ptr<IElementTower> GetTowerByType(_TowerType type);
    // The first entry with that Number; the Arrow (number 0) when there is none.
    static std::shared_ptr<IElementTower> GetTowerByNumber(int number);
    // The entry of the tower's type with its Level set to the tower's level.
    static std::shared_ptr<IElementTower> GetElementTower(const Zorvat::UnitTower& tower);
    static Zorvat::UnitTower& SetTowerStats(Zorvat::UnitTower& tower);
    // The towers a combination is built from: for [a, b, c] the duals [a, b], [a, c], [b, c];
    // for [a, b] the singles [a], [b]; for anything else none.
    static std::vector<std::shared_ptr<IElementTower>> GetUpgradedFrom(int number);

    static bool IsBuffAble(const Zorvat::UnitTower& tower);
    // The lowest buff-priority value wins, ties go to the earliest; nothing for an empty list.
    static Zorvat::UnitTower* GetBuffTarget(const std::vector<Zorvat::UnitTower*>& towers);
};

}  // namespace Assets::TowerDefinitions
