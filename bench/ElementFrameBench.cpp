// The crowded frame of BM_FrameCreepsTowers (300 live creeps on Grove, 100 towers) with the
// element towers in the mix: burns, floods, aftershocks, curses, napalm and the support towers'
// periodic rules, their debuffs on the creeps and the pooled effects. A fixed count of frames in
// thread processor time: median, 99th percentile and worst frame as counters.
#include <benchmark/benchmark.h>

#include "bench/CrowdedGrove.h"
#include "bench/FrameStats.h"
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
    FrameStats::Measure(state, [] { engine::Engine::StepHeadless(1); });
    int effects = 0;
    for (int k = 0; k < static_cast<int>(Zorvat::TowerEffectKind::Count); ++k)
        effects += Zorvat::ZorTowerEffect::ActiveCount(static_cast<Zorvat::TowerEffectKind>(k));
    state.counters["effects"] = effects;
    // What the towers dealt over the measured frames: equal between builds that play the same.
    double dealt = 0;
    for (Zorvat::UnitTower* t : Tessik::BuildManager::GetAllTowerList())
        dealt += t->stats.damageDealt;
    state.counters["dealt"] = dealt;
    state.counters["creeps"] = static_cast<double>(Zorvat::SpawnManager::allCreepList.size());
    state.counters["towers"] = static_cast<double>(Tessik::BuildManager::GetAllTowerList().size());
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}
BENCHMARK(BM_FrameCreepsElementTowers)->Unit(benchmark::kMicrosecond)->Iterations(13000);

}  // namespace
