// A Grove match started as the program starts one (its build manager, tower templates and
// damage-type matrix), towers placed where a test puts them (built over time as the build
// manager builds them) and standing creeps registered as the spawn manager registers them.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/content/MatchSession.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/build/BuildFixture.h"

class TowerFixture : public BuildFixture {
  protected:
    using TowerType = Assets::TowerDefinitions::_TowerType;

    void SetUp() override {
        BuildFixture::SetUp();
        Zorvat::MatchChoice c;
        c.difficulty = static_cast<int>(Zorvat::_Difficulty::VeryHard);
        c.seed = 12345;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c));
        manager = Tessik::BuildManager::instance;
        SetGold(100000);
    }

    // The registered template of a type and level.
    static Zorvat::UnitTower* Template(TowerType type, int level = 1) {
        for (const auto& ref : Tessik::BuildManager::instance->towerTemplateList)
            if (ref && ref->type == type && ref->level == level) return ref.Get();
        return nullptr;
    }

    // A tower of `type` at `pos`, numbered and initialised as the build manager does; under
    // construction unless `built`, in which case the construction has run out.
    Zorvat::UnitTower* Place(TowerType type, glm::vec3 pos = {}, int level = 1, bool built = true) {
        Zorvat::UnitTower* tpl = Template(type, level);
        EXPECT_NE(tpl, nullptr);
        if (!tpl) return nullptr;
        auto* t = Tessik::BuildManager::InstantiateTower(
            tpl, pos, glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
        Tessik::BuildManager::instance->towerCount += 1;
        t->InitTower(Tessik::BuildManager::instance->towerCount);
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*t);
        const float duration = t->Build();
        if (built) Seconds(duration + 0.1);
        return t;
    }

    // A standing creep at `pos` with `hp`, in the live-creep registry.
    static Zorvat::UnitCreep* Creep(glm::vec3 pos, float hp = 1e6f, int armor = 0) {
        auto* c = engine::GameObject::Create("creep")->AddComponent<Zorvat::UnitCreep>();
        c->unitName = "creep";
        c->transform()->SetPosition(pos);
        c->defaultHP = c->fullHP = c->HP = hp;
        c->armorType = c->damageType = armor;
        c->instanceID = nextCreepID++;
        Zorvat::SpawnManager::allCreepList.emplace_back(c);
        return c;
    }
    static inline int nextCreepID = 1;
};
