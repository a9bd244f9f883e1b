/*
 * Plays one match by bot, by replay or by hand in the window, and reports it as JSON lines.
 * MatchDriver sets the match up in Start, then listens to the engine's events while a caller steps
 * the frames: each cleared wave is counted, written to the recording, compared with the replay and
 * printed. Conclude writes the result line, and Finish also resets the engine. The headless run
 * polls Done between frames, the window run leaves the loop to RunWindow, and the front end hands
 * the driver to a ReplayWatcher component in the match's scene.
 */
#include "app/bot/BotMatch.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Window.h"
#include "app/bot/MatchStats.h"
#include "app/bot/Replay.h"
#include "engine/command/CommandQueue.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/MatchChecksum.h"
#include "game/build/BuildManager.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {
using Json = nlohmann::json;
using Tessik::GameControl;

int Kills() {
    // Creeps that left the map are creeps that died: arrivals walk another lap.
    const SpawnManager* m = SpawnManager::instance;
    // With 40 creeps spawned and 3 still active this gives 37; without a spawn manager it gives 0.
    return m ? m->totalSpawnCount - m->activeUnitCount : 0;
}

Json Elements() {
    Json e = Json::array();
    for (int i = 0; i < 6; ++i) e.push_back(ZorLogic::GetPlayerElementProgress(i));
    return e;
}

// One match driven by a bot or a replay: set-up, the per-wave lines and checks, the result.
class MatchDriver {
  public:
    MatchDriver(const BotMatchOptions& o, std::ostream& out, std::ostream& err, bool window)
        : o_(o), out_(out), err_(err), window_(window) {}
    ~MatchDriver() {
        // The subscribed callbacks hold this driver's pointer, so they must be gone before it is.
        Unsubscribe();
        // Both flags are static and outlive the driver; left set, they would still mark the next
        // match as a replay.
        if (replay_) ZorLeaderBoard::playingReplay = MatchCommands::playerLocked = false;
    }

    // 0 when the match runs; else the exit status, with the message written.
    int Start() {
        // Works on copies because a replay puts its own recorded choice and bot name in place of
        // those in the options.
        MatchChoice choice = o_.choice;
        std::string botName = o_.bot;
        if (!o_.replay.empty()) {
            std::string error;
            replay_ = ReadReplay(o_.replay, &error);
            if (!replay_) return Fail(error, 2);
            choice = replay_->choice;
            botName = replay_->bot;
        }
        // A replay creates no strategy: the bot's moves are already among the recorded commands,
        // and its name only goes into a new recording. An unknown name fails before the recording
        // is opened.
        std::unique_ptr<BotStrategy> strategy;
        if (!replay_ && !botName.empty()) {
            strategy = BotStrategy::Create(botName);
            if (!strategy)
                return Fail("unknown bot \"" + botName.substr(0, 40) +
                                "\" (--bot list shows the strategies)",
                            2);
        }
        if (!o_.record.empty()) {
            std::string error;
            if (!writer_.Open(o_.record, choice, botName, &error)) return Fail(error, 2);
        }
        // In the window the match shows its interface, as every window match does.
        choice.withInterface = window_;
        std::string error;
        MatchHooks hooks;
        // The empty hook takes the place of opening a store, so the one already open stays in use.
        if (o_.keepStore) hooks.openStore = [] {};
        if (!MatchSession::Start(choice, &error, hooks))
            return Fail("the match did not start: " + error, 1);
        // Someone else's match, or an old one: its end is not the player's result.
        if (replay_) ZorLeaderBoard::playingReplay = MatchCommands::playerLocked = true;
        // The map comes from the session, so the stats, and the bot below, can be made only after
        // the match has started.
        stats_ = std::make_unique<MatchStats>(MatchSession::Map());
        wallStart_ = std::chrono::steady_clock::now();
        MatchCommands::Install();
        // A static flag that Done reads: a quit left over from an earlier match would end this one
        // at once.
        MatchCommands::quitRequested = false;
        if (strategy) {
            bot_ = std::make_unique<BotPlayer>(std::move(strategy), MatchSession::Map());
            bot_->Attach();
        }
        // The whole recording is queued before the first frame; nothing feeds in commands later.
        if (replay_)
            for (const engine::Command& c : replay_->commands) engine::CommandQueue::Push(c);
        // Comes last, so that no failed start leaves a subscription behind.
        Subscribe();
        return 0;
    }

    bool Done() const {
        // The match can end in several ways at once, and the first to hold is enough. An untilWave
        // of 0 sets no wave limit, a replay stops at its recorded frame count even if nobody has
        // won, and maxGameSeconds counts game time, so it bounds a match that would never end by
        // itself.
        return diverged_ || GameControl::HasPlayerWon() || ended_ ||
               (o_.untilWave > 0 && waves_ >= o_.untilWave) ||
               (replay_ && static_cast<int64_t>(engine::Time::frameCount) >= replay_->frames) ||
               MatchCommands::quitRequested || engine::Time::time >= o_.maxGameSeconds;
    }

    // The result line (or the divergence), the engine reset; the exit status.
    int Finish() {
        // The result is read from the live match, so it must be taken before the reset.
        const int status = Conclude();
        engine::Engine::Reset();
        return status;
    }

    // The result line (or the divergence), the match left as it is; the exit status.
    int Conclude() {
        // Taken first, so that the checks and the output below do not count as playing time.
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        writer_.Close(static_cast<int64_t>(engine::Time::frameCount));
        // A watched match can run on after its result is told; from here on its waves and lost
        // lives no longer reach this driver.
        Unsubscribe();
        // A playback stopped on request after 5 of 10 recorded waves is no divergence, so the
        // check for missing waves is skipped. It is also skipped when the window closed before
        // Done held.
        const bool untilWave = o_.untilWave > 0 && waves_ >= o_.untilWave;  // asked to stop there
        if (replay_ && !diverged_ && Done() && !untilWave) CheckEveryWaveWasReached();
        int status = 0;
        if (diverged_) {
            err_ << "zorvat: " << divergence_ << "\n";
            status = 1;
        } else {
            // A window closed (or a time limit reached) before the end leaves it unfinished.
            const char* result = GameControl::HasPlayerWon()           ? "won"
                                 : ended_ || GameControl::IsGameOver() ? "lost"
                                                                       : "unfinished";
            // 600 game seconds played in 12 real seconds give a speedup of 50. The checksum is
            // taken from the final state, as the per-wave ones are from theirs.
            Json last = {{"result", result},
                         {"waves", waves_},
                         {"score", ZorScoreManager::GetScore()},
                         {"gameSeconds", engine::Time::time},
                         {"wallSeconds", wall},
                         {"speedup", wall > 0 ? engine::Time::time / wall : 0.0},
                         {"frames", engine::Time::frameCount},
                         {"lives", GameControl::GetPlayerLife()},
                         {"leaks", leaks_},
                         {"checksum", MatchChecksum::Hex(MatchChecksum::Compute())}};
            if (bot_) {
                last["bot"] = bot_->strategy().Name();
                last["commands"] = bot_->commands;
                last["refused"] = bot_->refusals;
                last["worstRefusalRun"] = bot_->worstRefusalRun;
            }
            // Reached only without a divergence. For a playback cut short it covers just the waves
            // cleared so far.
            if (replay_) last["replay"] = "matched";
            // The result as the leaderboard would take it, for the server's verification.
            const Entry e = ZorLeaderBoard::ResultEntry();
            last["entry"] = {{"score", e.score}, {"wave", e.wave}, {"duration", e.duration},
                             {"map", e.map},     {"mode", e.mode}, {"difficulty", e.diff}};
            if (stats_) {
                stats_->AddResultFields(last);
                // The boss lines go out before the result, which stays the last line for a reader
                // of the output.
                if (!o_.quiet)
                    for (const Json& boss : stats_->BossLines()) out_ << boss.dump() << "\n";
            }
            out_ << last.dump() << "\n" << std::flush;
        }
        // The report is written after a divergence too. A failed write turns status 0 into 1 but
        // does not replace an earlier failure.
        if (!o_.report.empty() && !WriteReport()) status = status == 0 ? 1 : status;
        // The bot and the stats are let go while the match still stands, before Finish resets the
        // engine. The result fields need them, so Conclude is meant to run once per match.
        bot_.reset();
        stats_.reset();
        return status;
    }

  private:
    bool WriteReport() {
        if (!MatchReportRecorder::instance) {
            err_ << "zorvat: no match report to write\n";
            return false;
        }
        Json report = MatchReportRecorder::instance->Current().ToJson();
        // Tells a match that reached its end from one that was closed or stopped before it.
        report["finished"] = GameControl::IsGameOver() || GameControl::HasPlayerWon();
        std::ofstream file(o_.report, std::ios::trunc);
        file << report.dump(1) << "\n";
        // A file that could not be opened is caught here as well, because writing to it sets the
        // stream's error state.
        if (!file.good()) {
            err_ << "zorvat: cannot write the match report " << o_.report << "\n";
            return false;
        }
        return true;
    }

    // Hands the status back, so that a caller can report and return in one statement.
    int Fail(const std::string& message, int status) {
        err_ << "zorvat: " << message << "\n";
        return status;
    }

    void Subscribe() {
        appliedToken_ = engine::CommandQueue::onAppliedE.Subscribe(
            [this](const engine::Command& c, const Json&) { writer_.Command(c); });
        // Counts events, not lives: one change of -3 adds a single leak, and gained lives add
        // none.
        lifeToken_ = GameControl::onLifeE.Subscribe([this](int change) {
            if (change < 0) ++leaks_;
        });
        // Set whichever way the match ended, which is why a win is asked for before ended_ when
        // the result is named.
        overToken_ = GameControl::onGameOverE.Subscribe([this](bool) { ended_ = true; });
        waveToken_ = SpawnManager::onWaveClearedE.Subscribe([this] { WaveCleared(); });
        subscribed_ = true;
    }

    void Unsubscribe() {
        // Conclude and the destructor both come here, and the second call must not hand back the
        // same tokens again.
        if (!subscribed_) return;
        engine::CommandQueue::onAppliedE.Unsubscribe(appliedToken_);
        GameControl::onLifeE.Unsubscribe(lifeToken_);
        GameControl::onGameOverE.Unsubscribe(overToken_);
        SpawnManager::onWaveClearedE.Unsubscribe(waveToken_);
        subscribed_ = false;
    }

    void WaveCleared() {
        ++waves_;
        // Waves count from 1. Frame and checksum are taken once, so the recording, the comparison
        // and the printed line share the same values.
        const WaveCheck check{waves_, static_cast<int64_t>(engine::Time::frameCount),
                              MatchChecksum::Hex(MatchChecksum::Compute())};
        writer_.Wave(check);
        // Checked before the quiet return, so silent runs are verified too. After the first
        // mismatch the comparison stops, and the message keeps naming the wave where it began.
        if (replay_ && !diverged_) CheckAgainstRecording(check);
        if (o_.quiet) return;
        Json line = {{"wave", waves_},
                     {"lives", GameControl::GetPlayerLife()},
                     {"gold", Tessik::ResourceManager::GetResourceValue(0)},
                     {"mana", GameControl::GetMana()},
                     {"elements", Elements()},
                     {"towers", Tessik::BuildManager::GetTowerCount()},
                     {"kills", Kills()},
                     {"leaks", leaks_},
                     {"score", ZorScoreManager::GetScore()},
                     {"checksum", check.checksum}};
        if (stats_) stats_->AddWaveFields(waves_, line);
        // Flushed per wave, so a program reading the output can follow the match while it runs.
        out_ << line.dump() << "\n" << std::flush;
    }

    // A playback that ended (at the recorded end, a quit, the match's end) before clearing a
    // wave the file records did not play the recorded match.
    void CheckEveryWaveWasReached() {
        const auto& recorded = replay_->waves;
        // The count of cleared waves is also the index of the first one missing: with 7 cleared of
        // 10 recorded, entry 7 is wave 8, which is the one reported.
        if (static_cast<size_t>(waves_) >= recorded.size()) return;
        const WaveCheck& missed = recorded[static_cast<size_t>(waves_)];
        diverged_ = true;
        divergence_ = "replay " + o_.replay + " diverged at wave " + std::to_string(missed.wave) +
                      ": recorded cleared at frame " + std::to_string(missed.frame) +
                      ", the playback ended at frame " + std::to_string(engine::Time::frameCount) +
                      " without clearing it";
    }

    void CheckAgainstRecording(const WaveCheck& check) {
        const auto& recorded = replay_->waves;
        // Wave 1 is entry 0. Checksum and frame must both agree, so the same state reached one
        // frame later is still a divergence, and so is a wave beyond the end of the recording.
        const size_t k = static_cast<size_t>(check.wave - 1);
        if (k < recorded.size() && recorded[k].checksum == check.checksum &&
            recorded[k].frame == check.frame)
            return;
        diverged_ = true;
        divergence_ = "replay " + o_.replay + " diverged at wave " + std::to_string(check.wave) +
                      ", frame " + std::to_string(check.frame) + ": checksum " + check.checksum;
        if (k < recorded.size())
            divergence_ += ", recorded " + recorded[k].checksum + " at frame " +
                           std::to_string(recorded[k].frame);
        else
            divergence_ += ", the recording ends before this wave";
    }

    // A copy, because WatchReplayInWindow's options are gone once its callback returns, while the
    // driver lives on. The two streams are references and must outlive the driver.
    const BotMatchOptions o_;
    std::ostream& out_;
    std::ostream& err_;
    const bool window_;
    std::optional<ReplayFile> replay_;
    ReplayWriter writer_;
    std::unique_ptr<BotPlayer> bot_;
    std::unique_ptr<MatchStats> stats_;
    std::chrono::steady_clock::time_point wallStart_;
    int leaks_ = 0, waves_ = 0;
    bool ended_ = false, diverged_ = false, subscribed_ = false;
    std::string divergence_;
    int appliedToken_ = 0, lifeToken_ = 0, overToken_ = 0, waveToken_ = 0;
};

// A replay watched in the front end's window: the driver lives as long as the match's scene,
// and the end (or a divergence) is told on screen; the match's own menus lead back.
class ReplayWatcher : public engine::Component {
  public:
    std::unique_ptr<MatchDriver> driver;

    void Update() override {
        // told_ lets the end be reported once, although Update keeps being called while the scene
        // stays up.
        if (!driver || told_ || !driver->Done()) return;
        told_ = true;
        // Conclude and not Finish: a reset from here would tear down the engine in the middle of
        // its own update, with this component in it.
        const bool matched = driver->Conclude() == 0;
        GameControl::DisplayMessage(matched ? "Replay: played to its end as recorded"
                                            : "Replay: it diverged from its recording");
    }
    // Leaving the match destroys the driver, which ends its subscriptions and lifts the replay
    // flags for the next match.
    void OnDestroy() override { driver.reset(); }

  private:
    bool told_ = false;
};
}  // namespace

bool WatchReplayInWindow(const std::string& file, std::function<void()> onFailure,
                         std::string* error) {
    std::string why;
    // The file is read here just to check it, so that a bad one is reported at once with the
    // current scene untouched; the driver reads it again when it starts.
    if (!ReadReplay(file, &why)) {
        if (error) *error = why;
        return false;
    }
    // The callback runs after this function has returned, so it holds copies of the file name and
    // the failure handler. A true result means that the file could be read; a match that then
    // fails to start is told through onFailure.
    engine::Engine::AfterFrame([file, onFailure] {
        BotMatchOptions options;
        options.replay = file;
        options.keepStore = true;  // the player's, which the menus go on with
        auto driver = std::make_unique<MatchDriver>(options, std::cout, std::cerr, true);
        if (driver->Start() != 0) {
            if (onFailure) onFailure();
            return;
        }
        // Created after Start, so that the watcher belongs to the new match's scene and not to the
        // one it replaces.
        engine::GameObject::Create("ReplayWatcher")->AddComponent<ReplayWatcher>()->driver =
            std::move(driver);
        GameControl::DisplayMessage("Replay: watching a recorded match");
    });
    return true;
}

int RunBotMatch(const BotMatchOptions& o, std::ostream& out, std::ostream& err) {
    MatchDriver driver(o, out, err, false);
    // A failed start has already written its message, and there is no match to step or conclude.
    if (int status = driver.Start(); status != 0) return status;
    while (!driver.Done()) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    return driver.Finish();
}

int RunBotMatchInWindow(const BotMatchOptions& o, std::ostream& out, std::ostream& err) {
    MatchDriver driver(o, out, err, true);
    // The match is loaded before the window opens, since RunWindow shows whatever scene is there.
    if (int status = driver.Start(); status != 0) return status;
    // No bot and no replay: a person plays through the interface, and the match is recorded.
    WindowOptions w;
    w.fixedFrames = true;  // the same frames as headless, so a replay stays exact
    // RunWindow does not ask the driver whether the match is done: the window stays up past the
    // match's end until it is closed, its frame hook ends it or this count is reached.
    w.frames = o.windowFrames;
    w.screenshotPath = o.screenshot;
    w.title = !o.replay.empty() ? "Zorvat (replay)"
              : o.bot.empty()   ? "Zorvat (recording)"
                                : "Zorvat (bot " + o.bot + ")";
    const int windowStatus = RunWindow(w);
    // Runs even when the window failed, so that the recording is closed and the engine reset; the
    // window's own failure still decides the exit status.
    const int status = driver.Finish();
    return windowStatus != 0 ? windowStatus : status;
}

}  // namespace Zorvat::App
