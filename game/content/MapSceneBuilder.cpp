#include "game/content/MapSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/scene/CameraRig.h"
#include "game/scene/MapForest.h"
#include "game/scene/MapView.h"

namespace Zorvat {

engine::GameObject* CreateMapView(const MapData& map) {
    auto* go = engine::GameObject::Create("MapView");
    go->AddComponent<MapView>(map);
    return go;
}

engine::GameObject* CreateMapForest(const MapData& map) {
    auto* go = engine::GameObject::Create("MapForest");
    go->AddComponent<MapForest>(map);
    return go;
}

engine::GameObject* CreateCameraRig(const MapData& map) {
    auto* go = engine::GameObject::Create("CameraRig");
    // Clearing to the ground colour means no screen corner is ever left bare, even where the
    // ground quad is cut at the near plane.
    auto* rig = go->AddComponent<CameraRig>(map.camera);
    rig->camera.background = map.theme.ground;
    // The home view shows the whole lap and every build tile.
    std::vector<glm::vec3> frame = map.LapRoute();
    const std::vector<glm::vec3> tiles = map.AllTileCenters();
    frame.insert(frame.end(), tiles.begin(), tiles.end());
    rig->SetFramePoints(std::move(frame));
    return go;
}

void BuildMapScene(const MapData& map) {
    CreateMapView(map);
    CreateMapForest(map);
    CreateCameraRig(map);
}

}  // namespace Zorvat
