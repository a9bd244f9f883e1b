// A match scene with the wave side in place: a long path, the sprite manager, the wave
// composition and a creep template on the spawn manager. Waves are started and creeps killed
// through the spawn manager's own entry points.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/core/GameControl.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"
#include "tests/game/MatchFixture.h"

// Scene values of the spawn manager, applied before its first frame.
struct SpawnerValues {
    bool allowSkip = true;
    bool autoStart = false;
    float autoStartDelay = 5;
};

class WaveFixture : public MatchFixture {
  protected:
    using SpawnManager = Zorvat::SpawnManager;
    using UnitCreep = Zorvat::UnitCreep;

    // A creep with its sprite view on a child, as the map's creep template has.
    static const engine::ObjectTemplate* CreepTemplate() {
        return engine::Templates::Register("TestCreep", [](engine::GameObject& g) {
            g.AddComponent<UnitCreep>();
            auto* view = engine::GameObject::Create("Sprite", &g.transform());
            view->AddComponent<Zorvat::CreepSpriteAnimation>();
        });
    }

    void BootWaves(SceneValues v = {}, SpawnerValues s = {}) {
        sceneExtras = [s] {
            // Far apart, so no creep finishes a lap during a test.
            Zorvat::PathTD::Create({{0, 0, 0}, {0, 0, 5000}, {5000, 0, 5000}}, 1);
            engine::GameObject::Create("CreepSprites")->AddComponent<Zorvat::_CreepSpriteManager>();
            engine::GameObject::Create("SpawnInfo")->AddComponent<Zorvat::ZorSpawnInfo>();
            SpawnManager& m = *SpawnManager::instance;
            m.creepTemplate = CreepTemplate();
            m.allowSkip = s.allowSkip;
            m.autoStart = s.autoStart;
            m.autoStartDelay = s.autoStartDelay;
        };
        Boot(v);
    }

    static Zorvat::Wave& OldestWave() { return Spawner().waveList.front(); }
    static Zorvat::Wave& NewestWave() { return Spawner().waveList.back(); }

    static std::vector<UnitCreep*> LiveCreeps() {
        std::vector<UnitCreep*> out;
        for (auto& ref : SpawnManager::allCreepList)
            if (ref) out.push_back(ref.Get());
        return out;
    }
    static std::vector<UnitCreep*> CreepsOfWave(int waveNumber) {
        std::vector<UnitCreep*> out;
        for (UnitCreep* c : LiveCreeps())
            if (c->waveID == waveNumber) out.push_back(c);
        return out;
    }
    // Kills as the creep's death sequence reports it to the spawn manager.
    static void Kill(UnitCreep* c) {
        c->dead = true;
        SpawnManager::OnUnitDestroyed(c);
    }
    static void KillAll(const std::vector<UnitCreep*>& creeps) {
        for (UnitCreep* c : creeps) Kill(c);
    }
    // Starts the next wave by hand and lets it put all its creeps on the map.
    static void SpawnWholeWave() {
        SpawnManager::Spawn();
        Seconds(16);
    }
};
