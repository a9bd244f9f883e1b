// The tower database: the object templates of the buildable towers, in build-ID order (Arrow,
// Cannon, Water, Fire, Nature, Earth, Light, Darkness, Periodic).
#pragma once
#include <vector>

#include "game/catalogue/TowerType.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

// Radius of a tower's click and occupancy sphere, world units; it sits half a unit up.
inline constexpr float kTowerColliderRadius = 0.45f;

// Registers (or refreshes) one template per basic type with the engine's templates: a tower
// of that type with the catalogue applied, its collider and its view.
std::vector<const engine::ObjectTemplate*> RegisterTowerTemplates();
// The type of each build ID.
Assets::TowerDefinitions::_TowerType BuildIDType(int buildID);

}  // namespace Zorvat
