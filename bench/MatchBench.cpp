// Headless match benchmarks: a whole scripted wave walking its laps, and the live-creep range
// query that every tower scan goes through.
#include <benchmark/benchmark.h>

#include "bench/BenchMatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"

namespace {

void BootGrove() {
    bench::StartGrove();
}

// One minute of game time with the first wave on the map.
void BM_FirstWaveMinute(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BootGrove();
        Zorvat::SpawnManager::Spawn();
        state.ResumeTiming();
        engine::Engine::StepHeadless(3600);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FirstWaveMinute)->Unit(benchmark::kMillisecond);

void BM_CreepRangeQuery(benchmark::State& state) {
    BootGrove();
    Zorvat::SpawnManager::Spawn();
    engine::Engine::StepHeadless(1200);  // the wave is out on the path
    for (auto _ : state) {
        auto found = Zorvat::SpawnManager::GetCreepWithinRange({0, 0, 0}, 900.f, 0.f, false);
        benchmark::DoNotOptimize(found);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CreepRangeQuery);

}  // namespace

BENCHMARK_MAIN();
