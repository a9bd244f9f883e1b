// The match controller's side of a creep finishing a lap.
#include <string>

#include "game/core/GameControl.h"
#include "game/scene/TextOverlay.h"
#include "game/waves/UnitCreep.h"

namespace Tessik {

void GameControl::OnUnitReachDestination(UnitCreep* unit) {
    if (!unit) return;
    // Where the leak happened: the lives it cost float up in red from the path's end.
    if (instance && instance->gameState != _GameState::Over)
        ZORVAT_UI::TextOverlay(unit->transform()->position() + glm::vec3(0.f, 1.2f, 0.f),
                               "-" + std::to_string(unit->lifeCost), kLeakText);
    OnUnitReachDestination(unit->lifeCost);
}

}  // namespace Tessik
