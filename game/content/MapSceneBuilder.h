// Builds the part of a map scene that comes from the map file: the map itself, its forest and
// the camera rig. Match objects are added by the match scene's own builder.
#pragma once
#include "game/map/MapData.h"

namespace engine {
class GameObject;
}

namespace Zorvat {

engine::GameObject* CreateMapView(const MapData& map);
engine::GameObject* CreateMapForest(const MapData& map);
engine::GameObject* CreateCameraRig(const MapData& map);

// All of the above, in the active scene.
void BuildMapScene(const MapData& map);

}  // namespace Zorvat
