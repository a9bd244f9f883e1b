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
    go->AddComponent<CameraRig>(map.camera)->camera.background = map.theme.ground;
    return go;
}

void BuildMapScene(const MapData& map) {
    CreateMapView(map);
    CreateMapForest(map);
    CreateCameraRig(map);
}

}  // namespace Zorvat
