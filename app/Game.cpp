#include "app/Game.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/FrontEnd.h"
#include "app/LeaderboardOptions.h"
#include "app/MatchRecorder.h"
#include "app/Window.h"
#include "app/bot/BotCommandLine.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/LateAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLog.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/catalogue/CatalogueDump.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/WaveDump.h"
#include "game/core/ZorBuildSetting.h"
#include "game/map/MapCoverage.h"
#include "game/map/MapData.h"
#include "game/persistence/ZorSave.h"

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

// The window's match (and a headless run's), as the play-setup screen would choose it: a new
// match on the map, saved after every cleared wave in the window; --resume plays the saved one
// on, as the resume screen does. Headless runs and map files of the player's own leave the
// save alone, and so does a screenshot of a new match.
bool StartGameMatch(const Options& o, uint64_t seed) {
    MatchChoice c;
    c.mapIndex = o.mapFile.empty() ? MapIndexOf(o.map) : 0;
    c.mapFile = o.mapFile;
    // The mode, difficulty and modifiers of the command line, as the play setup would choose them.
    if (auto mode = ParseGameMode(o.mode)) c.mode = *mode;
    if (auto difficulty = ParseDifficulty(o.difficulty))
        c.difficulty = static_cast<int>(*difficulty);
    c.chaos = o.chaos;
    c.random = o.random;
    c.rush = o.rush;
    c.seed = seed;
    c.withInterface = !o.headless;  // the window plays through the interface
    c.tutorials = !o.noTutorials;   // a person plays: the tips show while the settings say so
    c.stepFirstFrame = false;       // the window's first frame, or the headless run's
    c.autoStartSeconds = o.autoStart;
    const bool ownMap = !o.mapFile.empty();
    if (o.resume && (o.headless || ownMap))
        std::cerr << "zorvat: --resume plays the game's maps in the window only\n";
    c.saveLoad = !o.headless && !ownMap && (o.screenshot.empty() || o.resume);
    MatchHooks hooks;
    hooks.openStore = [&o] { OpenStore(o); };
    // The player's own matches in the window are recorded for the leaderboard's verification.
    if (!o.headless && !o.memoryStore && o.screenshot.empty())
        hooks.beforeLoad = [&o] {
            if (MatchSession::Resumed()) return;  // its start was recorded, if at all, before
            const std::string data =
                o.dataDir.empty() ? engine::Store::DefaultDataDir() : o.dataDir;
            MatchRecorder::Begin(data + "/replays", MatchSession::Current());
        };
    std::string error;
    bool started;
    if (c.saveLoad && o.resume) {
        started = MatchSession::ResumeSaved(c, &error, hooks);
        if (started && MatchSession::Resumed())
            std::cerr << "zorvat: resuming the saved match on "
                      << MapFileName(MatchSession::Current().mapIndex) << " after wave "
                      << ZorSave::LoadWave() + 1 << "\n";
        else if (started)
            std::cerr << "zorvat: there is no saved match; a new match starts\n";
    } else {
        started = MatchSession::Start(c, &error, hooks);
    }
    if (!started) {
        std::cerr << "zorvat: " << error << "\n";
        return false;
    }
    return true;
}

void PrintSummary(const Options& o) {
    std::cout << "zorvat: map " << (o.mapFile.empty() ? o.map : o.mapFile) << ", "
              << engine::Time::frameCount << " frames, " << engine::Time::time
              << " s of game time, " << engine::SceneManager::Active().objects().size()
              << " objects, seed " << o.seed << "\n";
}

// The window's sound device for the run, closed at its end after the scenes that play on it.
// It opens once the window's first frame is shown (WindowSession::FrameShown). Headless runs and
// --mute never open one.
struct SoundDevice {
    explicit SoundDevice(const Options& o) {
        if (o.headless || o.mute || o.bot == "list") return;
        engine::Audio::Install(std::make_unique<engine::LateAudio>(engine::AudioRequest{
            .headless = false, .channels = Tessik::AudioManager::kSourceCount}));
    }
    ~SoundDevice() {
        engine::Engine::Reset();
        engine::Audio::Install(nullptr);
    }
};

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
    } else if (o.dump == "coverage") {
        // The map given (--map or --map-file): how much of its lap its build tiles see.
        std::string error;
        auto map =
            o.mapFile.empty() ? MapData::Load(o.map, &error) : MapData::LoadFile(o.mapFile, &error);
        if (!map) {
            std::cerr << "zorvat: " << error << "\n";
            return 2;
        }
        const MapCoverage coverage(*map);
        for (float range : MapCoverage::kRanges) {
            const MapCoverage::Figures f = coverage.OfTiles(*map, range);
            std::cout
                << nlohmann::json{{"map", map->name},
                                  {"range", static_cast<int>(range)},
                                  {"best", std::round(static_cast<double>(f.best) * 10.0) / 10.0},
                                  {"mean", std::round(static_cast<double>(f.mean) * 10.0) / 10.0}}
                       .dump()
                << "\n";
        }
    }
    return 0;
}

int Run(const Options& o) {
    engine::Log::SetEcho(o.verbose);
    if (!o.dump.empty()) return Dump(o);
    if (o.buildInfo) {
        std::cout << "{\"version\":\"" << ZorBuildSetting::GetVersion() << "\",\"build\":\""
                  << ZorBuildSetting::BuildId() << "\"}\n";
        return 0;
    }
    engine::SdlRenderer::useVsync = !o.noVsync;
    if (!o.frameLog.empty()) {
        std::string error;
        if (!engine::FrameLog::Open(o.frameLog, &error)) {
            std::cerr << "zorvat: " << error << "\n";
            return 2;
        }
    }
    ApplyLeaderboardOptions(o);
    const SoundDevice sound(o);
    if (!o.scenario.empty())
        return o.headless ? RunScenario(o.scenario, std::cout, std::cerr)
                          : RunScenarioWindow(o.scenario, std::cout, std::cerr);
    if (WantsBotMatch(o)) return RunBotCommandLine(o);

    uint64_t seed = o.seed;
    if (!o.seedGiven && !o.headless && o.screenshot.empty())
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (!o.headless) {
        PrepareFrontEnd(o, seed);
        // Without an option that names a match the window opens on the main menu.
        if (!o.matchNamed) {
            OpenStore(o);
            const int menuStatus = RunFrontEnd(o);
            engine::Engine::Reset();
            engine::Store::Close();
            engine::Store::SetProblemHandler(nullptr);
            return menuStatus;
        }
    }
    if (!StartGameMatch(o, seed)) return 2;
    if (!o.headless) Tessik::AudioManager::OnGameStart();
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
        } else {
            w.keepPlacement = true;
            if (o.frames > 0) w.frames = o.frames;
        }
        // Every frame the same 1/60 s of game time, as headless: the recording plays back
        // exactly on the server that verifies it.
        w.fixedFrames = true;
        status = RunWindow(w);
    }
    engine::Engine::Reset();
    engine::Store::Close();
    engine::Store::SetProblemHandler(nullptr);
    return status;
}

}  // namespace Zorvat::App
