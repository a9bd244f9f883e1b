// A whole match played by the better bot: Classic on Normal on Grove, headless, 1/60 s frames.
// Reports the speed-up over real time in wall time and in process CPU time, the frame time's
// median and p99, and the peak RSS.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "bench/BotMatchRun.h"
#include "game/map/MapList.h"
#include "game/waves/SpawnManager.h"

namespace {

void BM_WholeMatchBot(benchmark::State& state) {
    auto map = Zorvat::MapData::Load(Zorvat::MapFileName(0), nullptr);
    if (!map) {
        state.SkipWithError("the Grove map does not load");
        return;
    }
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0, waves = 0;
    std::vector<double> frameMicros;
    for (auto _ : state) {
        const bench::BotMatchTimes t = bench::PlayBotMatch(*map, frameMicros);
        wallSeconds = t.wallSeconds;
        cpuSeconds = t.cpuSeconds;
        gameSeconds = engine::Time::time;
        waves =
            Zorvat::SpawnManager::instance ? Zorvat::SpawnManager::instance->waveClearedCount : 0;
        engine::Engine::Reset();
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["speedup_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["game_s"] = gameSeconds;
    state.counters["frame_median_us"] = bench::Quantile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = bench::Quantile(frameMicros, 0.99);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    state.counters["waves"] = waves;
}
BENCHMARK(BM_WholeMatchBot)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
