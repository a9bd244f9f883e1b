#include "app/Game.h"

#include <chrono>
#include <iostream>

#include "app/LeaderboardOptions.h"
#include "app/PlayKeys.h"
#include "app/PlaySave.h"
#include "app/Window.h"
#include "app/bot/BotCommandLine.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/catalogue/CatalogueDump.h"
#include "game/content/MapSceneBuilder.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/WaveDump.h"
#include "game/core/ZorMode.h"
#include "game/map/MapData.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {

// What the message display shows when the saved data cannot be used; stderr has the details.
constexpr const char* kNotSaved = "Saved data unavailable: this game is not being saved";

bool OpenStore(const Options& o) {
    // Headless runs keep nothing unless asked to, so they are repeatable.
    if (o.memoryStore || (o.headless && o.dataDir.empty())) {
        engine::Store::UseMemory();
        return true;
    }
    // Told once, on stderr (and on screen once a match is up), when the saved data cannot be
    // opened or written; the run goes on.
    engine::Store::SetProblemHandler([](const std::string& problem) {
        std::cerr << "zorvat: " << problem << "\n";
        if (Tessik::GameControl::instance) Tessik::GameControl::DisplayMessage(kNotSaved);
    });
    return engine::Store::Open(o.dataDir);
}

// Loads the map and builds its scene; prints the problem and returns false when the map file
// is missing or malformed.
bool LoadMap(const Options& o) {
    std::string error;
    auto map =
        o.mapFile.empty() ? MapData::Load(o.map, &error) : MapData::LoadFile(o.mapFile, &error);
    if (!map) {
        std::cerr << "zorvat: " << error << "\n";
        return false;
    }
    MatchSceneValues values;
    values.gameMode = ZorMode::GetMode();  // a resumed match's mode
    values.withInterface = !o.headless;    // the window plays through the interface
    RegisterMatchScenes(values);
    const int index = o.mapFile.empty() ? MapIndexOf(o.map) : -1;
    std::string scene = MapSceneName(index);
    if (scene.empty()) {
        // A map file of the player's own (a mod): built like the five, under a scene name of its
        // own that no map name can take.
        scene = "Zorvat_level_file";
        engine::SceneManager::RegisterBuilder(scene,
                                              [m = *map, values] { BuildMatchScene(m, values); });
    }
    Tessik::GameControl::selectedMap = index < 0 ? 0 : index;
    if (!engine::SceneManager::LoadSceneNow(scene)) return false;
    if (!o.headless) engine::GameObject::Create("PlayKeys")->AddComponent<PlayKeys>();
    if (o.autoStart >= 0 && SpawnManager::instance) {
        SpawnManager::instance->autoStart = true;
        SpawnManager::instance->autoStartDelay = o.autoStart;
    }
    return true;
}

void PrintSummary(const Options& o) {
    std::cout << "zorvat: map " << (o.mapFile.empty() ? o.map : o.mapFile) << ", "
              << engine::Time::frameCount << " frames, " << engine::Time::time
              << " s of game time, " << engine::SceneManager::Active().objects().size()
              << " objects, seed " << o.seed << "\n";
}

}  // namespace

int Dump(const Options& o) {
    if (o.dump == "catalogue") {
        std::cout << Assets::TowerDefinitions::DumpCatalogue() << "\n";
    } else if (o.dump == "matrix") {
        std::cout << Assets::TowerDefinitions::DumpMatrix();
    } else if (o.dump == "waves") {
        auto mode = ParseGameMode(o.mode);
        auto difficulty = ParseDifficulty(o.difficulty);
        if (!mode || !difficulty) {
            std::cerr << "zorvat: unknown mode or difficulty\n";
            return 2;
        }
        std::cout << DumpWaves(*mode, *difficulty, o.chaos, o.seed);
    }
    return 0;
}

int Run(const Options& o) {
    engine::Log::SetEcho(o.verbose);
    if (!o.dump.empty()) return Dump(o);
    ApplyLeaderboardOptions(o);
    if (!o.scenario.empty())
        return o.headless ? RunScenario(o.scenario, std::cout, std::cerr)
                          : RunScenarioWindow(o.scenario, std::cout, std::cerr);
    if (WantsBotMatch(o)) return RunBotCommandLine(o);

    uint64_t seed = o.seed;
    if (!o.seedGiven && !o.headless && o.screenshot.empty())
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    OpenStore(o);
    ResetMatchStatics();
    Options match = o;
    PrepareWindowMatch(match);
    if (!LoadMap(match)) return 2;
    if (!engine::Store::Problem().empty()) Tessik::GameControl::DisplayMessage(kNotSaved);

    int status = 0;
    if (o.headless) {
        status = RunHeadless(o.frames < 0 ? 600 : o.frames);
        if (status == 0) PrintSummary(o);
    } else {
        WindowOptions w;
        if (!o.screenshot.empty()) {
            w.screenshotPath = o.screenshot;
            w.frames = o.frames < 0 ? 30 : o.frames;
        } else if (o.frames > 0) {
            w.frames = o.frames;
        }
        status = RunWindow(w);
    }
    engine::Engine::Reset();
    engine::Store::Close();
    engine::Store::SetProblemHandler(nullptr);
    return status;
}

}  // namespace Zorvat::App
