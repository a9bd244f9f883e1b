// The tower side of the scenario runner: the upgrade, combine and sell steps, and what a
// snapshot shows of each tower beyond its place.
#pragma once
#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat {
class UnitTower;
}

namespace Zorvat::Scenario {

// Upgrade, Combine (with step.element) or Sell on the selected towers, as the action panel's
// second tap does; the line holds the game's answer, the gold after it and the selection.
Json TowerAction(const Step& step);
// Construction, combat values (ranges and radius in game units), target, counters, the ability
// fields that have left their initial value, and what the tower has done.
Json TowerDetail(UnitTower& tower);

}  // namespace Zorvat::Scenario
