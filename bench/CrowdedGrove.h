// The crowded match the frame benchmarks measure: Grove with 100 built towers of a given mix on
// its tiles and 300 live creeps that never die spread along the loop, two seconds into the fire.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

#include "bench/BenchMatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/DamageTable.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/map/AssetPath.h"
#include "game/map/MapData.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace CrowdedGrove {

using Assets::TowerDefinitions::_TowerType;

// Half the plain mix of the tower frame, half the towers whose mechanics put debuffs and
// effects on the creeps.
inline constexpr _TowerType kElementMix[] = {
    _TowerType::Arrow,       _TowerType::Cannon,       _TowerType::Water,  _TowerType::Fire,
    _TowerType::Nature,      _TowerType::Earth,        _TowerType::Light,  _TowerType::Darkness,
    _TowerType::Ice,         _TowerType::Electricity,  _TowerType::Flame,  _TowerType::Flooding,
    _TowerType::Quake,       _TowerType::Jinx,         _TowerType::Geyser, _TowerType::Corrosion,
    _TowerType::Muck,        _TowerType::FlameThrower, _TowerType::Runic,  _TowerType::Polar,
    _TowerType::Incantation, _TowerType::Nova,         _TowerType::Vapor,  _TowerType::Roots,
    _TowerType::Windstorm,   _TowerType::Money,        _TowerType::Life,   _TowerType::Blacksmith,
    _TowerType::Well,        _TowerType::Laser};

inline void PlaceTower(_TowerType type, const glm::vec3& at) {
    for (const auto& ref : Tessik::BuildManager::instance->towerListDB) {
        Zorvat::UnitTower* tpl = ref.Get();
        if (!tpl || tpl->type != type) continue;
        Zorvat::UnitTower* t = Tessik::BuildManager::InstantiateTower(
            tpl, at, glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
        Tessik::BuildManager::instance->towerCount += 1;
        t->InitTower(Tessik::BuildManager::instance->towerCount);
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*t);
        return;  // placed built, as a resumed match places them
    }
}

inline void SpawnCreep(int id) {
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

// Tower i of the 100 is mix[i % size], on every (tiles / 100)th tile.
inline void Boot(std::span<const _TowerType> mix) {
    bench::StartGrove();
    Tessik::GameControl::instance->playerLife = 1000000000;

    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    const std::vector<glm::vec3> tiles = map->AllTileCenters();
    for (size_t i = 0; i < 100; ++i) PlaceTower(mix[i % mix.size()], tiles[i * tiles.size() / 100]);
    // A creep every 0.05 s: 300 spread along a third of the loop, then two seconds of fire.
    for (int i = 0; i < 300; ++i) {
        SpawnCreep(i);
        engine::Engine::StepHeadless(3);
    }
    engine::Engine::StepHeadless(120);
}

}  // namespace CrowdedGrove
