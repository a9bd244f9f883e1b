#include "game/content/MatchSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {
namespace {

// The scene name a map file of the player's own is built under; no map name can take it.
constexpr const char* kMapFileScene = "Zorvat_level_file";

struct Session {
    MatchChoice choice;
    bool resumed = false;
    std::string scene;
    MapData map;
};
Session& Last() {
    static Session s;
    return s;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Everything before the settings: a fresh engine, the store, the generator, the reset.
void Reset(const MatchChoice& c, const MatchHooks& hooks) {
    engine::Engine::Reset();
    engine::Log::Clear();
    if (hooks.openStore)
        hooks.openStore();
    else
        engine::Store::UseMemory();
    engine::Random::InitState(c.seed);
    ResetMatchStatics();
}

// What the play-setup screen writes before it loads a map.
void Choose(const MatchChoice& c) {
    ZorMode::enableOverride = false;
    ZorMode::SetMode(static_cast<int>(c.mode));
    ZorMode::SetDifficulty(c.difficulty);
    ZorMode::SetChaosMode(c.chaos);
    ZorMode::SetRandomMode(c.random);
    ZorMode::SetRushMode(c.rush);
    ZorMode::SetDevMode(c.devMode);
    ZorMode::campaign = c.campaign > 0 ? c.campaign : -1;
    Tessik::GameControl::selectedMap = c.mapFile.empty() ? c.mapIndex : 0;
    Tessik::GameControl::enableSaveLoad = c.saveLoad;
    Tessik::GameControl::gameDuration = 0.f;
}

// Registers the scene builders and loads the chosen map's scene.
bool Load(const MatchChoice& c, std::string* error, const MatchHooks& hooks) {
    Session& s = Last();
    s.choice = c;
    std::string why;
    auto map = c.mapFile.empty() ? MapData::Load(MapFileName(c.mapIndex), &why)
                                 : MapData::LoadFile(c.mapFile, &why);
    if (!map) return Fail(error, why);
    s.map = *map;
    if (hooks.beforeLoad) hooks.beforeLoad();

    MatchSceneValues values;
    values.gameMode = ZorMode::GetMode();  // the saved mode when resuming
    values.devMode = ZorMode::devMode;
    values.playerLife = c.lives;
    values.campaignID = c.campaign;
    values.withInterface = c.withInterface;
    values.tutorials =
        c.withInterface && c.tutorials && c.campaign <= 0;  // a campaign guides itself
    RegisterMatchScenes(values);
    s.scene = MapSceneName(c.mapIndex);
    if (!c.mapFile.empty()) {
        // A map file of the player's own: built like the five, under a scene name of its own.
        s.scene = kMapFileScene;
        engine::SceneManager::RegisterBuilder(s.scene,
                                              [m = *map, values] { BuildMatchScene(m, values); });
    }
    if (!engine::SceneManager::LoadSceneNow(s.scene) || !Tessik::GameControl::instance)
        return Fail(error, "the map scene " + s.scene + " did not build");
    if (c.autoStartSeconds >= 0 && SpawnManager::instance) {
        SpawnManager::instance->autoStart = true;
        SpawnManager::instance->autoStartDelay = c.autoStartSeconds;
    }
    if (c.stepFirstFrame) engine::Engine::StepHeadless();  // every object's Start
    return true;
}

}  // namespace

bool MatchSession::Start(const MatchChoice& c, std::string* error, const MatchHooks& hooks) {
    Reset(c, hooks);
    Last().resumed = false;
    Choose(c);
    // A new match replaces the saved one, as the play-setup screen does.
    if (c.saveLoad && ZorSave::IsSaveExist()) ZorSave::ClearSave();
    return Load(c, error, hooks);
}

bool MatchSession::ResumeSaved(const MatchChoice& base, std::string* error,
                               const MatchHooks& hooks) {
    Reset(base, hooks);
    MatchChoice c = base;
    c.saveLoad = true;
    c.mapFile.clear();
    Choose(c);
    Last().resumed = ZorSave::IsSaveExist();
    if (!Last().resumed) return Load(c, error, hooks);  // nothing saved: a new match
    // The resume screen restores the saved mode, difficulty and modifiers, then loads its map.
    ZorSave::LoadMode();
    c.mode = ZorMode::GetMode();
    c.difficulty = ZorMode::GetBasicDifficulty();
    c.chaos = ZorMode::chaosMode;
    c.random = ZorMode::randomMode;
    c.rush = ZorMode::rushMode;
    c.mapIndex = ZorSave::LoadMap();
    if (MapFileName(c.mapIndex).empty()) c.mapIndex = 0;
    Tessik::GameControl::selectedMap = c.mapIndex;
    return Load(c, error, hooks);
}

const MatchChoice& MatchSession::Current() {
    return Last().choice;
}

bool MatchSession::Resumed() {
    return Last().resumed;
}

const std::string& MatchSession::SceneName() {
    return Last().scene;
}

const MapData& MatchSession::Map() {
    return Last().map;
}

}  // namespace Zorvat
