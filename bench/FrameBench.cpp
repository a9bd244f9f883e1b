// The frame loop's cost: one headless frame of a Grove match with N creeps walking their laps
// and 100 idle towers (placed from the tower templates, not built, so they neither scan nor
// fire: what is measured is the engine's passes, the creeps' movement and their sprites).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchMatch.h"
#include "bench/FrameStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/MatchReset.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/TowerTemplates.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace {

using Zorvat::SpawnManager;
using Zorvat::UnitCreep;

constexpr int kIdleTowers = 100;

// Puts one creep at the start of the default path, as a sub-wave does, but without a lap cost
// so the match never ends under the benchmark.
void AddCreep(int id) {
    SpawnManager& sm = *SpawnManager::instance;
    Zorvat::PathTD* path = sm.defaultPath.Get();
    const engine::Transform* start = path->GetSpawnPoint();
    engine::GameObject* obj =
        Zorvat::ObjectPoolManager::Spawn(sm.creepTemplate, start->position(),
                                         glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
    UnitCreep* creep = obj->GetComponent<UnitCreep>();
    SpawnManager::allCreepList.emplace_back(creep);
    obj->name = "creep_" + std::to_string(id);
    creep->ClearCreepAbilityFlag();
    creep->lifeCost = 0;
    creep->defaultHP = 1e9f;
    creep->Init(path, id, 1, id, nullptr);
}

// Grove with `creeps` creeps spread along the loop and the idle towers in a block.
void BootFrame(int creeps) {
    bench::StartGrove();
    const auto chains = Zorvat::RegisterTowerTemplates();
    for (int i = 0; i < kIdleTowers; ++i) {
        const glm::vec3 pos(-40.f + 1.5f * (i % 10), 0.f, 40.f + 1.5f * (i / 10));
        engine::Instantiate(chains[i % 9].levels[0], pos);
    }
    // One creep every few frames, so they spread along the path before the measure.
    for (int i = 0; i < creeps; ++i) {
        AddCreep(i);
        engine::Engine::StepHeadless(3);
    }
    engine::Engine::StepHeadless(120);
}

void BM_FrameWalkingCreeps(benchmark::State& state) {
    const int creeps = static_cast<int>(state.range(0));
    BootFrame(creeps);
    // Each frame timed on its own too, for the p99 beside the mean.
    FrameStats::Measure(state, [] { engine::Engine::Step(engine::Engine::kHeadlessFrame); });
    state.counters["creeps"] = static_cast<double>(SpawnManager::allCreepList.size());
    state.counters["perCreep"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * creeps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}
// 36,000 frames: ten minutes of game time at 60 frames a second.
BENCHMARK(BM_FrameWalkingCreeps)
    ->Arg(30)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(36000);

}  // namespace
