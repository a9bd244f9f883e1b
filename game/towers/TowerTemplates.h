// The tower database: an object template for every tower type and level, in the database's
// order (the nine buildable types first, in build-ID order: Arrow, Cannon, Water, Fire, Nature,
// Earth, Light, Darkness, Periodic; then the combined types by catalogue number).
#pragma once
#include <vector>

#include "game/types/TowerType.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

// Radius of a tower's click and occupancy sphere, world units; it sits half a unit up.
inline constexpr float kTowerColliderRadius = 0.45f;

// One type of the database: its template per level, from level 1 up; each level's next-level
// link is the following entry.
struct TowerChain {
    Assets::TowerDefinitions::_TowerType type{};
    std::vector<const engine::ObjectTemplate*> levels;
};

// Registers (or refreshes) the templates with the engine's templates: a tower of that type and
// level with the catalogue applied, its own shoot objects where the type has them, its collider
// and its view. Types past the ninth are marked as not offered by the build manager.
std::vector<TowerChain> RegisterTowerTemplates();
// The type of each build ID.
Assets::TowerDefinitions::_TowerType BuildIDType(int buildID);

}  // namespace Zorvat
