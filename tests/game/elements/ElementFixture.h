// Creeps standing still on a small looping path in a real match, towers with the values a
// debuff or mechanic reads, and the element managers of the match scene (boss manager, mechanics
// manager, tower effects). Sounds are counted.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/content/MatchSession.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/ZorBossManager.h"
#include "tests/game/waves/CreepFixture.h"

class ElementFixture : public CreepFixture {
  protected:
    using UnitTower = Zorvat::UnitTower;
    using TowerType = Assets::TowerDefinitions::_TowerType;

    int sounds = 0;
    // A clip identity for the towers' ability sound; only its address is used.
    static inline const int kClip = 0;

    // A Grove match started as the program starts one (its boss manager, mechanics manager,
    // tower effects and damage-type matrix), with the small looping path for the test's creeps.
    void BootElements(Zorvat::MatchChoice c = {}) {
        c.difficulty = static_cast<int>(Zorvat::_Difficulty::VeryHard);
        c.seed = 12345;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c));
        RegisterCreepTemplate();
        path = PathTD::Create(points, loopPoint, loop);
        path->Init();
        PutWaveOnMap();
        Spawner().creepTemplate = creepTpl;
        Spawner().defaultPath = engine::Ref<Zorvat::PathTD>(path);
        Zorvat::ZorBossManager::instance->creepTemplate = creepTpl;
        Assets::TowerDefinitions::CatalogueQueries::playTowerSound =
            [this](const engine::AudioClip*) { ++sounds; };
    }

    // A creep that stays where it is put (world units).
    UnitCreep* Creep(glm::vec3 at = {}, float hp = 1000) {
        UnitCreep* c = SpawnCreep([hp](UnitCreep& u) {
            u.moveSpeed = 0;
            u.defaultHP = hp;
        });
        c->transform()->SetPosition(at);
        return c;
    }

    static UnitTower* Tower(TowerType type, int level, float abilityDamage = 10,
                            float abilityRange = 100, float abilityMultiplier = 0.1f,
                            glm::vec3 at = {}) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
        t->type = type;
        t->level = level;
        t->abilityDamage = abilityDamage;
        t->abilityRange = abilityRange;
        t->abilityMultiplier = abilityMultiplier;
        t->damageType = 0;
        t->AbilitySound = reinterpret_cast<const engine::AudioClip*>(&kClip);
        t->unitName = "tower";
        t->transform()->SetPosition(at);
        return t;
    }

    // Engine-log lines holding `text`.
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
};
