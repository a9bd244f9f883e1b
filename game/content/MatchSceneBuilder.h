// Builds the five map scenes: the map from its file, then the objects every map scene owns (the
// match controller with its gold ledger, spawn manager, wave composition, build manager with its
// platforms, score manager, the path and the creep template), then the map's view objects.
#pragma once
#include <string>

#include "game/map/MapData.h"
#include "game/map/MapList.h"
#include "game/types/GameModeEnum.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

// The values the editor would set on a map scene's objects.
struct MatchSceneValues {
    _GameMode gameMode = _GameMode::Classic;  // used only without the front-end
    bool devMode = false;
    int campaignID = 0;
    int playerLife = 10;
    bool capLife = false;
    int playerLifeCap = 0;
    std::string nextScene;
    std::string mainMenu = "Zorvat_MainMenu";
    // The in-match interface (the window and the interface tests; other headless runs go
    // without it).
    bool withInterface = false;
    bool tutorials = false;  // the tips tutorial may be created (a person plays)
};

// Registers the builders of the five map scenes (again: the latest values win).
void RegisterMatchScenes(const MatchSceneValues& values = {});

// Fills the active scene with a match on `map`.
void BuildMatchScene(const MapData& map, const MatchSceneValues& values);

// The creep every wave spawns: a UnitCreep with its sprite view on a child object.
const engine::ObjectTemplate* RegisterCreepTemplate();

}  // namespace Zorvat
