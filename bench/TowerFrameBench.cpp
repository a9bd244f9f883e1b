// One simulation frame of a crowded match: 300 live creeps walking Grove's loop and 100 towers
// of mixed types firing at them, shots in flight. Reports the median and 99th percentile of the
// frame time besides Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/DamageTable.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/content/AssetPath.h"
#include "game/content/MapData.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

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

void PlaceTower(_TowerType type, const glm::vec3& at) {
    for (const auto& ref : Tessik::BuildManager::instance->towerListDB) {
        UnitTower* tpl = ref.Get();
        if (!tpl || tpl->type != type) continue;
        UnitTower* t = Tessik::BuildManager::InstantiateTower(
            tpl, at, glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
        Tessik::BuildManager::instance->towerCount += 1;
        t->InitTower(Tessik::BuildManager::instance->towerCount);
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*t);
        return;  // placed built, as a resumed match places them
    }
}

void SpawnCreep(int id) {
    Zorvat::SpawnManager& spawner = *Zorvat::SpawnManager::instance;
    Zorvat::PathTD* path = spawner.defaultPath.Get();
    engine::GameObject* obj = Zorvat::ObjectPoolManager::Spawn(
        spawner.creepTemplate, path->GetSpawnPoint()->position(), glm::quat(1, 0, 0, 0));
    auto* creep = obj->GetComponent<Zorvat::UnitCreep>();
    Zorvat::SpawnManager::allCreepList.emplace_back(creep);
    creep->damageType = creep->armorType = 1 + id % 6;
    // They never die, so the frame keeps its 300 creeps however long it is measured.
    creep->defaultHP = 1e12f;
    creep->Init(path, id, 0, id, nullptr);
}

void BootCrowdedGrove() {
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
    engine::Store::UseMemory();
    engine::Random::InitState(1);
    Assets::TowerDefinitions::DamageTable::LoadTemplate();
    Zorvat::RegisterMatchScenes();
    engine::SceneManager::LoadSceneNow(Zorvat::MapSceneName(0));
    engine::Engine::StepHeadless();
    Tessik::GameControl::instance->playerLife = 1000000000;

    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    const std::vector<glm::vec3> tiles = map->AllTileCenters();
    for (int i = 0; i < 100; ++i)
        PlaceTower(kMix[i % std::size(kMix)], tiles[static_cast<size_t>(i) * tiles.size() / 100]);
    // A creep every 0.05 s: 300 spread along a third of the loop, then two seconds of fire.
    for (int i = 0; i < 300; ++i) {
        SpawnCreep(i);
        engine::Engine::StepHeadless(3);
    }
    engine::Engine::StepHeadless(120);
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
