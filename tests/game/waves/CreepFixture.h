// A bare match with a small looping path, the camera rig and a pooled creep template (the creep
// with its view, and the sprite view on a child). Creeps are put on the map one at a time with
// the same steps the spawner takes, so each test chooses the values and the ability.
#pragma once
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "game/scene/CameraRig.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/CreepView.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/MatchFixture.h"

class CreepFixture : public MatchFixture {
  protected:
    using UnitCreep = Zorvat::UnitCreep;
    using PathTD = Zorvat::PathTD;
    using SpawnManager = Zorvat::SpawnManager;

    static constexpr Zorvat::Sprite kBack = 11, kFront = 12;

    // A square lap: spawn (0,0,0), then (0,0,4), (4,0,4), (4,0,0); back to waypoint 1.
    std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
    int loopPoint = 1;
    bool loop = true;
    PathTD* path = nullptr;
    const engine::ObjectTemplate* creepTpl = nullptr;

    void BootCreeps() {
        RegisterCreepTemplate();
        sceneExtras = [this] {
            path = PathTD::Create(points, loopPoint, loop);
            path->Init();
            engine::GameObject::Create("Camera")->AddComponent<Zorvat::CameraRig>();
        };
        Boot();
        PutWaveOnMap();
    }

    void RegisterCreepTemplate() {
        creepTpl = engine::Templates::Register("TestCreep", [](engine::GameObject& g) {
            g.AddComponent<UnitCreep>();
            g.AddComponent<Zorvat::CreepView>();
            auto* sprite = engine::GameObject::Create("Sprite", &g.transform());
            sprite->AddComponent<Zorvat::CreepSpriteAnimation>();
        });
    }
    // One wave on the map, still spawning, so kills never clear it during a test.
    static void PutWaveOnMap() {
        Spawner().currentWaveID = 0;
        Spawner().waveList.push_back(Zorvat::Wave(1, Zorvat::SubWave{}));
    }

    // The spawner's steps for one creep of wave 1: from the pool at the spawn point, values and
    // ability set, then Init.
    UnitCreep* SpawnCreep(const std::function<void(UnitCreep&)>& setup = {}) {
        const glm::quat rot = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
        engine::GameObject* obj =
            Zorvat::ObjectPoolManager::Spawn(creepTpl, path->GetSpawnPoint()->position(), rot);
        auto* c = obj->GetComponent<UnitCreep>();
        SpawnManager::allCreepList.emplace_back(c);
        c->spAnim->SetSprite(kBack, kFront, 2.f);
        c->SetPathDynamicOffset(glm::vec3(0.f));
        c->ClearCreepAbilityFlag();
        c->defaultHP = 100;
        c->moveSpeed = 4;
        c->valueRsc = {7, 0};
        c->lifeCost = 1;
        if (setup) setup(*c);
        SpawnManager& m = Spawner();
        c->Init(path, m.totalSpawnCount, 1, 0, nullptr);
        m.activeUnitCount += 1;
        m.totalSpawnCount += 1;
        m.waveList.front().activeUnitCount += 1;
        m.waveList.front().spawnCount += 1;
        return c;
    }

    // An ability indicator attached as the spawner attaches one.
    static engine::GameObject* AttachIndicator(UnitCreep* c) {
        const engine::ObjectTemplate* tpl =
            engine::Templates::Register("TestIndicator", [](engine::GameObject&) {});
        engine::GameObject* ind =
            Zorvat::ObjectPoolManager::Spawn(tpl, c->thisT->position(), glm::quat(1, 0, 0, 0));
        ind->transform().SetParent(c->thisT, false);
        ind->transform().SetLocalPosition(glm::vec3(0.f));
        c->SetAbilityIndicator(&ind->transform());
        return ind;
    }

    static float Dist(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b); }
};
