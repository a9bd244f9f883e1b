#include "game/content/MatchSceneBuilder.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioManager.h"
#include "game/build/BuildManager.h"
#include "game/build/PlatformTD.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/DamageTable.h"
#include "game/content/MapSceneBuilder.h"
#include "game/content/MatchSceneCheck.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/meta/AchievementAnnouncer.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/ui/match/MatchInterface.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/CreepView.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {

// The invisible, clickable build surfaces, children of the build manager; each is as large as
// its tiles so a touch point maps onto the grid.
void CreatePlatforms(const MapData& map, engine::GameObject& buildManager) {
    for (size_t i = 0; i < map.platforms.size(); ++i) {
        const MapPlatform& p = map.platforms[i];
        auto* go =
            engine::GameObject::Create("Platform" + std::to_string(i), &buildManager.transform());
        go->layer = Tessik::GameControl::kLayerPlatform;
        go->transform().SetPosition(p.centre);
        go->transform().SetRotation(glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)));
        go->transform().SetLocalScale(
            {p.columns * MapData::kTileSize, 1.f, p.rows * MapData::kTileSize});
        go->AddComponent<engine::BoxCollider>()->size = {1.f, 0.2f, 1.f};
        go->AddComponent<Tessik::PlatformTD>();
    }
}

// The controller and its ledger on one object, the scene values set before either wakes.
void CreateGameControl(const MatchSceneValues& v) {
    auto* gc = engine::GameObject::Create("GameControl");
    gc->SetActive(false);
    gc->AddComponent<Tessik::ResourceManager>();
    auto* ctl = gc->AddComponent<Tessik::GameControl>();
    ctl->gameMode = v.gameMode;
    ctl->devMode = v.devMode;
    ctl->campaignID = v.campaignID;
    ctl->playerLife = v.playerLife;
    ctl->capLife = v.capLife;
    ctl->playerLifeCap = v.playerLifeCap;
    ctl->nextScene = v.nextScene;
    ctl->mainMenu = v.mainMenu;
    // A match with the interface (every window match) brings its sound; headless runs have no
    // device, so it stays silent there.
    ctl->loadAudioManager = v.withInterface;
    gc->SetActive(true);
}

}  // namespace

const engine::ObjectTemplate* RegisterCreepTemplate() {
    return engine::Templates::Register("Creep", [](engine::GameObject& g) {
        g.AddComponent<UnitCreep>();
        g.AddComponent<CreepView>();
        auto* view = engine::GameObject::Create("CreepSprite", &g.transform());
        view->AddComponent<CreepSpriteAnimation>();
    });
}

void BuildMatchScene(const MapData& map, const MatchSceneValues& values) {
    const engine::ObjectTemplate* creep = RegisterCreepTemplate();
    Tessik::AudioManager::RegisterTemplate();

    // The damage-type matrix before anything that can deal damage: its object fills the table.
    engine::GameObject::Create("DamageTable")
        ->AddComponent<Assets::TowerDefinitions::DamageTable>();

    // The path first: the spawn manager and the controller's start-up look for it.
    PathTD* path = PathTD::Create(map.waypoints, map.loopPoint, true, "Path");

    // Managers that the controller reaches at its creation wake before it.
    auto* build = engine::GameObject::Create("BuildManager");
    build->AddComponent<Tessik::BuildManager>()->autoSearchForPlatform = true;
    CreatePlatforms(map, *build);
    engine::GameObject::Create("SelectionControl")->AddComponent<SelectionControl>();
    auto* spawn = engine::GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
    spawn->creepTemplate = creep;
    spawn->defaultPath = engine::Ref<PathTD>(path);
    spawn->spawnMode = SpawnManager::_SpawnMode::WaveCleared;
    spawn->spawnLimit = SpawnManager::_SpawnLimit::Infinite;
    spawn->allowSkip = true;
    spawn->autoStart = false;  // the player calls the first wave
    engine::GameObject::Create("ScoreManager")->AddComponent<ZorScoreManager>();
    engine::GameObject::Create("BossManager")->AddComponent<ZorBossManager>()->creepTemplate =
        creep;
    engine::GameObject::Create("MechanicManager")->AddComponent<ZorTowerMechanicManager>();
    engine::GameObject::Create("TowerEffects")->AddComponent<ZorTowerEffect>();
    auto* achievements = engine::GameObject::Create("AchievementManager");
    achievements->AddComponent<AchievementManager>();
    achievements->AddComponent<AchievementAnnouncer>();

    // The controller creates the tips tutorial from these resources when it is wanted.
    ZORVAT_UI::RegisterTutorialResources(values.tutorials);
    CreateGameControl(values);
    // After the controller, which creates the object pool the catalogue warms.
    engine::GameObject::Create("ShootObjectManager")->AddComponent<ZorShootObjectManager>();
    engine::GameObject::Create("CreepSprites")->AddComponent<_CreepSpriteManager>();
    // The wave composition reads the mode the controller has just settled.
    engine::GameObject::Create("SpawnInfo")->AddComponent<ZorSpawnInfo>();

    BuildMapScene(map);
    if (values.withInterface) ZORVAT_UI::BuildMatchInterface();
    engine::GameObject::Create("MatchReport")->AddComponent<MatchReportRecorder>();
    AddMatchSceneCheck(values.withInterface);  // last, so its first frame comes after all others
}

void RegisterMatchScenes(const MatchSceneValues& values) {
    for (int i = 0; i < kMapCount; ++i) {
        const std::string file = MapFileName(i);
        engine::SceneManager::RegisterBuilder(MapSceneName(i), [file, values] {
            std::string error;
            const auto map = MapData::Load(file, &error);
            if (!map) {
                engine::Log::Warning(error);
                return;
            }
            BuildMatchScene(*map, values);
        });
    }
}

}  // namespace Zorvat
