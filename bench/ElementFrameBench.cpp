// The crowded frame of BM_FrameCreepsTowers (300 live creeps on Grove, 100 towers) with the
// element towers in the mix: burns, floods, aftershocks, curses, napalm and the support towers'
// periodic rules, their debuffs on the creeps and the pooled effects. Median and 99th percentile
// of the frame time as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/CrowdedGrove.h"
#include "game/towers/effects/ZorTowerEffect.h"

namespace {

using Assets::TowerDefinitions::_TowerType;

// Half the plain mix of the tower frame, half the towers whose mechanics put debuffs and
// effects on the creeps.
constexpr _TowerType kMix[] = {
    _TowerType::Arrow,       _TowerType::Cannon,       _TowerType::Water,  _TowerType::Fire,
    _TowerType::Nature,      _TowerType::Earth,        _TowerType::Light,  _TowerType::Darkness,
    _TowerType::Ice,         _TowerType::Electricity,  _TowerType::Flame,  _TowerType::Flooding,
    _TowerType::Quake,       _TowerType::Jinx,         _TowerType::Geyser, _TowerType::Corrosion,
    _TowerType::Muck,        _TowerType::FlameThrower, _TowerType::Runic,  _TowerType::Polar,
    _TowerType::Incantation, _TowerType::Nova,         _TowerType::Vapor,  _TowerType::Roots,
    _TowerType::Windstorm,   _TowerType::Money,        _TowerType::Life,   _TowerType::Blacksmith,
    _TowerType::Well,        _TowerType::Laser};

void BootElementGrove() {
    CrowdedGrove::Boot(kMix);
}

void BM_FrameCreepsElementTowers(benchmark::State& state) {
    BootElementGrove();
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::StepHeadless(1);
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    int effects = 0;
    for (int k = 0; k < static_cast<int>(Zorvat::TowerEffectKind::Count); ++k)
        effects += Zorvat::ZorTowerEffect::ActiveCount(static_cast<Zorvat::TowerEffectKind>(k));
    state.counters["effects"] = effects;
    state.counters["creeps"] = static_cast<double>(Zorvat::SpawnManager::allCreepList.size());
    state.counters["towers"] = static_cast<double>(Tessik::BuildManager::GetAllTowerList().size());
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}
BENCHMARK(BM_FrameCreepsElementTowers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
