// The crowded frame of BM_FrameCreepsTowers (300 live creeps on Grove, 100 towers) with the
// element towers in the mix: burns, floods, aftershocks, curses, napalm and the support towers'
// periodic rules, their debuffs on the creeps and the pooled effects. Median and 99th percentile
// of the frame time as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Zorvat::UnitTower;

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

void PlaceTower(_TowerType type, const glm::vec3& at) {
    for (const auto& ref : Tessik::BuildManager::instance->towerListDB) {
        UnitTower* tpl = ref.Get();
        if (!tpl || tpl->type != type) continue;
        UnitTower* t = Tessik::BuildManager::InstantiateTower(
            tpl, at, glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
        Tessik::BuildManager::instance->towerCount += 1;
        t->InitTower(Tessik::BuildManager::instance->towerCount);
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*t);
        return;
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
    creep->defaultHP = 1e12f;  // the frame keeps its 300 creeps
    creep->Init(path, id, 0, id, nullptr);
}

void BootElementGrove() {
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
    for (int i = 0; i < 300; ++i) {
        SpawnCreep(i);
        engine::Engine::StepHeadless(3);
    }
    engine::Engine::StepHeadless(120);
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
