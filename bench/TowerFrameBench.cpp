// One simulation frame of a crowded match: 300 live creeps walking Grove's loop and 100 towers
// of mixed types firing at them, shots in flight. Reports the median and 99th percentile of the
// frame time besides Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "bench/CrowdedGrove.h"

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

// This thread's processor time in microseconds: on a busy machine a frame's wall time also
// counts the time the thread waited for a core.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The frame, timed one by one in processor time: median and 99th percentile as counters.
void MeasureFrames(benchmark::State& state) {
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const double start = ThreadMicros();
        engine::Engine::StepHeadless(1);
        us.push_back(ThreadMicros() - start);
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    state.counters["creeps"] = static_cast<double>(Zorvat::SpawnManager::allCreepList.size());
    state.counters["towers"] = static_cast<double>(Tessik::BuildManager::GetAllTowerList().size());
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}

void BM_FrameCreepsTowers(benchmark::State& state) {
    BootCrowdedGrove();
    MeasureFrames(state);
}
BENCHMARK(BM_FrameCreepsTowers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame with every tower stunned: what the creeps and the engine cost on their own.
void BM_FrameCreepsStunnedTowers(benchmark::State& state) {
    BootCrowdedGrove();
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) t->ApplyStun(1e9f);
    engine::Engine::StepHeadless(360);  // the shots in flight land, the storms blow out
    MeasureFrames(state);
}
BENCHMARK(BM_FrameCreepsStunnedTowers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
