// What recording a match for the leaderboard costs: the same bot match (Classic on Normal on
// Grove, headless, 1/60 s frames) played without a recording (argument 0) and with the window's
// recorder writing its replay (argument 1): every command and a checksum at every cleared wave.
// Compare the two rows' frame times; `replay_KiB` is the file the recording wrote.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/MatchRecorder.h"
#include "bench/BotMatchRun.h"
#include "game/map/MapList.h"
#include "game/meta/ZorLeaderBoard.h"

namespace {
namespace fs = std::filesystem;

void BM_MatchRecording(benchmark::State& state) {
    const bool record = state.range(0) == 1;
    auto map = Zorvat::MapData::Load(Zorvat::MapFileName(0), nullptr);
    if (!map) {
        state.SkipWithError("the Grove map does not load");
        return;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("zorvat-recording-bench-" + std::to_string(getpid()));
    std::vector<double> frameMicros;
    double wallSeconds = 0, replayBytes = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        Zorvat::MatchHooks hooks;
        if (record)
            hooks.beforeLoad = [&] {
                Zorvat::App::MatchRecorder::Begin(folder.string(), Zorvat::MatchSession::Current());
            };
        wallSeconds = bench::PlayBotMatch(*map, frameMicros, hooks, [] {
                          if (Zorvat::ZorLeaderBoard::finishRecording)
                              Zorvat::ZorLeaderBoard::finishRecording();
                      }).wallSeconds;
        engine::Engine::Reset();
        replayBytes = 0;
        for (const std::string& f : Zorvat::App::MatchRecorder::Recordings(folder.string()))
            replayBytes += static_cast<double>(fs::file_size(f));
    }
    fs::remove_all(folder);
    Zorvat::ZorLeaderBoard::finishRecording = nullptr;
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["match_s"] = wallSeconds;
    state.counters["frame_median_us"] = bench::Quantile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = bench::Quantile(frameMicros, 0.99);
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    state.counters["replay_KiB"] = replayBytes / 1024.0;
}
BENCHMARK(BM_MatchRecording)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
