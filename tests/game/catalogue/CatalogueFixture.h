// Shared fixture for catalogue tests: towers and units on fresh engine objects, hooks unwired.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/TowerUtility.h"
#include "game/combat/ShootObject.h"
#include "game/combat/Unit.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"

namespace catalogue_test {

using Assets::TowerDefinitions::_TowerType;

// The helpers create objects that live in the engine, so tests never delete them. Their pointers
// are good only until TearDown resets the engine.
class CatalogueFixture : public ::testing::Test {
  protected:
    // Also resets beforehand, so state left by a test without this fixture does no harm.
    void SetUp() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }

    // A tower of `type` and `level` with the catalogue applied, at `pos` (world units).
    static Zorvat::UnitTower* MakeTower(_TowerType type, int level, glm::vec3 pos = {}) {
        // Type and level must be set before SetTowerStats, which uses them to pick the entry and
        // the level record.
        auto* tower = engine::GameObject::Create("tower")->AddComponent<Zorvat::UnitTower>();
        tower->type = type;
        tower->level = level;
        tower->transform()->SetPosition(pos);
        Assets::TowerDefinitions::TowerUtility::SetTowerStats(*tower);
        return tower;
    }

    // Current and full health are given separately, so a creep can start wounded, for example with
    // 25 of 100.
    static Zorvat::Unit* MakeCreep(float hp, float fullHP, glm::vec3 pos = {}) {
        auto* creep = engine::GameObject::Create("creep")->AddComponent<Zorvat::Unit>();
        creep->isCreep = true;
        creep->HP = hp;
        creep->fullHP = fullHP;
        creep->transform()->SetPosition(pos);
        return creep;
    }

    // Start and present position are set apart, which fixes the distance flown: from the origin to
    // (3, 0, 4) is 5 world units.
    static Zorvat::ShootObject* MakeShoot(glm::vec3 start, glm::vec3 now) {
        auto* shoot = engine::GameObject::Create("shoot")->AddComponent<Zorvat::ShootObject>();
        shoot->startShootPos = start;
        shoot->transform()->SetPosition(now);
        return shoot;
    }
};

// Game units to world units.
inline float World(float gameUnits) {
    // A range of 900 game units is about 13.95 world units.
    return gameUnits / 64.5f;
}

}  // namespace catalogue_test
