// The timed mechanics' shared helpers; what a mechanic keeps of its tower is a TowerSnapshot.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/TowerSnapshot.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {

class Unit;
class UnitCreep;

namespace Mechanics {
// Live creeps within `range` game units of `pos`, in spawn order.
std::vector<UnitCreep*> CreepsAround(const glm::vec3& pos, float range);
// The component a timed mechanic runs on: the scene's manager, else the tower itself.
engine::Component* Runner(UnitTower* tower);
// Effects are shown 2 world units along the camera's viewing direction.
glm::vec3 TowardsViewer(const glm::vec3& p);
}  // namespace Mechanics

}  // namespace Zorvat
