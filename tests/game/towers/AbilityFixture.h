// A match with a build manager on a grid of tiles, towers of any type and level placed straight
// onto tiles (built, not under construction), and creeps that stand still where a test puts
// them.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/build/BuildManager.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/build/BuildFixture.h"

class AbilityFixture : public BuildFixture {
  protected:
    using UnitTower = Zorvat::UnitTower;
    using UnitCreep = Zorvat::UnitCreep;
    using _TowerType = Assets::TowerDefinitions::_TowerType;

    // Ten columns of four tiles, 1.5 world units (about 97 game units) apart.
    const Zorvat::MapPlatform grid{{0, 0, 0}, 10, 4, 0};
    std::vector<glm::vec3> tiles;

    void BootGrid() {
        BootBuild({grid});
        tiles = grid.TileCenters();
        // A wave on the map, so that creeps killed here have one to leave.
        Spawner().currentWaveID = 0;
        Spawner().waveList.push_back(Zorvat::Wave(1, Zorvat::SubWave{}));
    }

    // A new tower of `type` at `level` on tile `tile`, made from its template and not yet
    // initialised.
    UnitTower* Instantiate(_TowerType type, int level, size_t tile) {
        UnitTower* tpl = Tessik::BuildManager::GetTowerTemplateOfType(type);
        for (int l = 1; tpl && l < level; ++l) tpl = tpl->nextLevelTower.Get();
        EXPECT_NE(tpl, nullptr) << "no template for level " << level;
        if (!tpl) return nullptr;
        const glm::quat turn = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
        return Tessik::BuildManager::InstantiateTower(tpl, tiles.at(tile), turn);
    }
    // The same, numbered and initialised like a built tower whose construction is done.
    UnitTower* Place(_TowerType type, int level, size_t tile) {
        UnitTower* t = Instantiate(type, level, tile);
        if (!t) return nullptr;
        t->InitTower(++nextId_);
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*t);
        return t;
    }

    // A creep of `hp` standing at `pos`, in the live-creep list like a spawned one.
    static UnitCreep* Creep(const glm::vec3& pos, float hp = 1e6f) {
        auto* g = engine::GameObject::Create("Creep");
        g->transform().SetPosition(pos);
        UnitCreep* c = g->AddComponent<UnitCreep>();
        c->unitName = "creep";
        c->defaultHP = c->fullHP = c->HP = hp;
        c->instanceID = static_cast<int>(Zorvat::SpawnManager::allCreepList.size());
        Zorvat::SpawnManager::allCreepList.emplace_back(c);
        return c;
    }

    static int Clones() { return Tessik::GameControl::TrickeryClones; }

  private:
    int nextId_ = 100;
};
