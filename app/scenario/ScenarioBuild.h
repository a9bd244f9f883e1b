// The scenario steps that touch the map and build: `tap` and `build`.
#pragma once
#include "app/scenario/ScenarioSnapshot.h"
#include "game/map/MapData.h"

namespace Zorvat::Scenario {

// A touch straight down on a tile centre, as `tiles` numbers them.
Json TapTile(const MapData& map, int platform, int tile);
// A touch straight down on the tower with that instance id; throws StepFailed when none.
Json TapTower(int instanceID);
// Builds build ID `id` on the selected tiles; the line holds the game's answer.
Json Build(int id);
// {"platform", "tile"} of the tile a point stands on, as `tiles` numbers them; null when none.
Json TileAt(const MapData& map, const glm::vec3& pos);

}  // namespace Zorvat::Scenario
