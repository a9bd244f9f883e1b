// The match controller's side of a creep finishing a lap.
#include "game/core/GameControl.h"
#include "game/waves/UnitCreep.h"

namespace Tessik {

void GameControl::OnUnitReachDestination(UnitCreep* unit) {
    if (!unit) return;
    OnUnitReachDestination(unit->lifeCost);
}

}  // namespace Tessik
