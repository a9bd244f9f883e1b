// A whole match played by the better bot: Classic on Normal on Grove, headless, 1/60 s frames.
// Reports the speed-up over real time in wall time and in process CPU time, the frame time's
// median and p99, and the peak RSS.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "engine/command/CommandQueue.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotStrategy.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/waves/SpawnManager.h"

namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_WholeMatchBot(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto map = Zorvat::MapData::Load(Zorvat::MapFileName(0), nullptr);
    if (!map) {
        state.SkipWithError("the Grove map does not load");
        return;
    }
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0, waves = 0;
    std::vector<double> frameMicros;
    for (auto _ : state) {
        Zorvat::MatchChoice choice;
        choice.difficulty = 1;  // Normal
        choice.seed = 1;
        Zorvat::MatchSession::Start(choice);
        Zorvat::MatchCommands::Install();
        Zorvat::BotPlayer bot(Zorvat::BotStrategy::Create(Zorvat::BotStrategy::Names().front()),
                              *map);
        bot.Attach();
        bool over = false;
        const int token = Tessik::GameControl::onGameOverE.Subscribe([&](bool) { over = true; });
        frameMicros.clear();
        frameMicros.reserve(200000);
        const auto start = Clock::now();
        const double cpuStart = ProcessSeconds();
        while (!over && !Tessik::GameControl::HasPlayerWon() && engine::Time::time < 6 * 3600.0) {
            const auto f0 = Clock::now();
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            frameMicros.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - f0).count());
        }
        wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpuSeconds = ProcessSeconds() - cpuStart;
        gameSeconds = engine::Time::time;
        waves =
            Zorvat::SpawnManager::instance ? Zorvat::SpawnManager::instance->waveClearedCount : 0;
        Tessik::GameControl::onGameOverE.Unsubscribe(token);
        engine::Engine::Reset();
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    auto at = [&](double q) {
        return frameMicros.empty()
                   ? 0.0
                   : frameMicros[std::min(
                         frameMicros.size() - 1,
                         static_cast<size_t>(q * static_cast<double>(frameMicros.size())))];
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["speedup_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["game_s"] = gameSeconds;
    state.counters["frame_median_us"] = at(0.5);
    state.counters["frame_p99_us"] = at(0.99);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    state.counters["waves"] = waves;
}
BENCHMARK(BM_WholeMatchBot)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
