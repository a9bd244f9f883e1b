// One simulation frame of a crowded match: 300 live creeps walking Grove's loop and 100 towers
// of mixed types firing at them, shots in flight. Reports the median and 99th percentile of the
// frame time (thread processor time, a fixed count of frames) besides Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include "bench/CrowdedGrove.h"
#include "bench/FrameStats.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Zorvat::UnitTower;

// Towers that fire through the turret routine, one of each shoot-object kind among them.
constexpr _TowerType kMix[] = {
    _TowerType::Arrow,  _TowerType::Cannon,      _TowerType::Water,  _TowerType::Fire,
    _TowerType::Nature, _TowerType::Earth,       _TowerType::Light,  _TowerType::Darkness,
    _TowerType::Ice,    _TowerType::Electricity, _TowerType::Poison, _TowerType::Gunpowder,
    _TowerType::Atom,   _TowerType::Windstorm,   _TowerType::Hail,   _TowerType::Obliteration,
    _TowerType::Magic,  _TowerType::Tidal,       _TowerType::Haste,  _TowerType::Laser};

void BootCrowdedGrove() {
    CrowdedGrove::Boot(kMix);
}

// The frame, timed one by one: median, 99th percentile and worst as counters.
void MeasureFrames(benchmark::State& state) {
    FrameStats::Measure(state, [] { engine::Engine::StepHeadless(1); });
    state.counters["creeps"] = static_cast<double>(Zorvat::SpawnManager::allCreepList.size());
    state.counters["towers"] = static_cast<double>(Tessik::BuildManager::GetAllTowerList().size());
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}

void BM_FrameCreepsTowers(benchmark::State& state) {
    BootCrowdedGrove();
    MeasureFrames(state);
}
BENCHMARK(BM_FrameCreepsTowers)->Unit(benchmark::kMicrosecond)->Iterations(13000);

// The same frame with every tower stunned: what the creeps and the engine cost on their own.
void BM_FrameCreepsStunnedTowers(benchmark::State& state) {
    BootCrowdedGrove();
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) t->ApplyStun(1e9f);
    engine::Engine::StepHeadless(360);  // the shots in flight land, the storms blow out
    MeasureFrames(state);
}
BENCHMARK(BM_FrameCreepsStunnedTowers)->Unit(benchmark::kMicrosecond)->Iterations(13000);

}  // namespace
