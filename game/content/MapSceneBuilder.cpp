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
    go->AddComponent<CameraRig>(map.camera);
    return go;
}

void BuildMapScene(const MapData& map) {
    CreateMapView(map);
    CreateMapForest(map);
    CreateCameraRig(map);
}

}  // namespace Zorvat
