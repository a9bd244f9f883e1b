#include "app/MatchRecorder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/bot/Replay.h"
#include "engine/command/CommandQueue.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/bot/MatchChecksum.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {
namespace fs = std::filesystem;

// The recording of the match under way; the match's events are cleared by the next start.
struct Recording {
    ReplayWriter writer;
    std::string path;
    int waves = 0;
    bool open = false;
};
// The one subscription to the applied commands, whichever match is recorded: the match start
// clears the match's own events, not the engine's command queue's.
int appliedToken = 0;
Recording& Current() {
    static Recording r;
    return r;
}

void Prune(const std::string& folder) {
    auto all = MatchRecorder::Recordings(folder);
    std::error_code ignored;
    for (size_t i = 0; i + MatchRecorder::kKept < all.size(); ++i) fs::remove(all[i], ignored);
}
}  // namespace

std::vector<std::string> MatchRecorder::Recordings(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".zr") out.push_back(e.path());
    // Names are the start time, so the name order is the age order.
    std::sort(out.begin(), out.end());
    return out;
}

void MatchRecorder::Begin(const std::string& folder, const MatchChoice& choice) {
    Recording& r = Current();
    r = Recording{};
    engine::CommandQueue::onAppliedE.Unsubscribe(appliedToken);
    appliedToken = 0;
    ZorLeaderBoard::finishRecording = nullptr;
    // The campaign and development mode are not listed; a map of the player's own and the
    // first wave started by a timer (--autostart) cannot be told in a replay.
    if (choice.campaign != 0 || choice.devMode || !choice.mapFile.empty() ||
        choice.autoStartSeconds >= 0)
        return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    char name[32];
    std::snprintf(name, sizeof name, "%015lld.zr", static_cast<long long>(ms));
    r.path = (fs::path(folder) / name).string();
    std::string error;
    if (!r.writer.Open(r.path, choice, "", &error)) {
        engine::Log::Warning("recording: " + error);
        return;
    }
    r.open = true;
    Prune(folder);
    appliedToken = engine::CommandQueue::onAppliedE.Subscribe(
        [](const engine::Command& c, const nlohmann::json&) {
            if (Current().open) Current().writer.Command(c);
        });
    SpawnManager::onWaveClearedE.Subscribe([] {
        Recording& rec = Current();
        if (!rec.open) return;
        rec.writer.Wave({++rec.waves, static_cast<int64_t>(engine::Time::frameCount),
                         MatchChecksum::Hex(MatchChecksum::Compute())});
    });
    // The result is taken on the frame the recording ends, so its replay ends there too.
    ZorLeaderBoard::finishRecording = [] {
        Recording& rec = Current();
        if (!rec.open) return std::string();
        rec.writer.Close(static_cast<int64_t>(engine::Time::frameCount));
        rec.open = false;
        return rec.path;
    };
}

}  // namespace Zorvat::App
