// The crowded frame of BM_FrameCreepsTowers (300 live creeps on Grove, 100 towers) with the
// element towers in the mix: burns, floods, aftershocks, curses, napalm and the support towers'
// periodic rules, their debuffs on the creeps and the pooled effects. A fixed count of frames in
// thread processor time: median, 99th percentile and worst frame as counters.
#include <benchmark/benchmark.h>

#include "bench/CrowdedGrove.h"
#include "bench/FrameStats.h"
#include "game/towers/effects/ZorTowerEffect.h"

namespace {

void BootElementGrove() {
    CrowdedGrove::Boot(CrowdedGrove::kElementMix);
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
