// Boots a real map scene for save and resume tests, keeps the store across a "restart" of the
// program, places towers directly from their templates and reads the match state back as one
// comparable record.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/build/BuildManager.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/map/MapData.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "tests/game/MatchFixture.h"

struct SavedTowerState {
    int index, instanceID, type, level, damageType;
    glm::vec3 pos;
    bool isClone, upgradedWithElement;
    int cloneParentID;
    float cloneTimer, clonedCD;
    bool operator==(const SavedTowerState&) const = default;
};

// What a resume must restore, field by field.
struct MatchState {
    int gold, lives, mana, startMana, waveIndex, score;
    float clock, interestTimer;
    std::array<int, 6> elements;
    std::vector<SavedTowerState> towers;
    bool operator==(const MatchState&) const = default;
};

inline void PrintTo(const MatchState& s, std::ostream* os) {
    *os << "gold " << s.gold << " lives " << s.lives << " mana " << s.mana << "/" << s.startMana
        << " wave " << s.waveIndex << " score " << s.score << " clock " << s.clock << " interest "
        << s.interestTimer << " towers " << s.towers.size();
    for (const SavedTowerState& t : s.towers)
        *os << "\n  [index " << t.index << " id " << t.instanceID << " type " << t.type << " level "
            << t.level << " dmgType " << t.damageType << " pos " << t.pos.x << "," << t.pos.y << ","
            << t.pos.z << " clone " << t.isClone << " parent " << t.cloneParentID << " timer "
            << t.cloneTimer << " cd " << t.clonedCD << " upW " << t.upgradedWithElement << "]";
}

class SaveFixture : public MatchFixture {
  protected:
    using BuildManager = Tessik::BuildManager;
    using GameControl = Tessik::GameControl;

    // The front-end's choices, then the map scene and its first frame.
    void BootMap(int map = 0, Zorvat::_GameMode mode = Zorvat::_GameMode::Classic,
                 bool chaos = false, bool saveLoad = true) {
        Zorvat::MatchChoice c;
        c.mapIndex = map;
        c.mode = mode;
        c.difficulty = 2;
        c.chaos = chaos;
        c.saveLoad = saveLoad;
        c.seed = 12345;
        std::string error;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c, &error, KeepStore())) << error;
    }

    // The program ends and starts again, and the player resumes: the store stays. beforeLoad
    // runs once the old match is gone (to subscribe to the new one's events).
    void RestartAndResume(const std::function<void()>& beforeLoad = {}) {
        Zorvat::MatchChoice c;
        c.seed = 12345;
        Zorvat::MatchHooks hooks = KeepStore();
        hooks.beforeLoad = beforeLoad;
        std::string error;
        ASSERT_TRUE(Zorvat::MatchSession::ResumeSaved(c, &error, hooks)) << error;
        ASSERT_TRUE(Zorvat::MatchSession::Resumed());
    }

    // The store stays as the test left it, as the program's does across a restart.
    static Zorvat::MatchHooks KeepStore() {
        Zorvat::MatchHooks hooks;
        hooks.openStore = [] {};
        return hooks;
    }

    static int TemplateIndex(Assets::TowerDefinitions::_TowerType type, int level) {
        for (const auto& ref : BuildManager::instance->towerTemplateList)
            if (const Zorvat::UnitTower* t = ref.Get(); t && t->type == type && t->level == level)
                return t->index;
        return -1;
    }

    // A tower of a template standing at pos, registered as the build manager registers one.
    static Zorvat::UnitTower* Place(Assets::TowerDefinitions::_TowerType type, int level,
                                    glm::vec3 pos) {
        Zorvat::UnitTower* tpl = BuildManager::GetTowerTemplate(TemplateIndex(type, level));
        if (!tpl) return nullptr;
        Zorvat::UnitTower* tower = BuildManager::InstantiateTower(
            tpl, pos, glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
        if (!tower) return nullptr;
        BuildManager::instance->towerCount += 1;
        BuildManager::PlaceTower_ZorSave(tower, BuildManager::instance->towerCount);
        return tower;
    }

    static MatchState State() {
        MatchState s{};
        s.gold = Tessik::ResourceManager::GetResourceValue(0);
        s.lives = GameControl::GetPlayerLife();
        s.mana = GameControl::GetMana();
        s.startMana = GameControl::GetStartMana();
        s.waveIndex = Zorvat::SpawnManager::GetCurrentWaveID();
        s.score = Zorvat::ZorScoreManager::GetScore();
        s.clock = GameControl::GetGameDuration();
        s.interestTimer = GameControl::GetInterestTimer();
        for (int e = 0; e < 6; ++e)
            s.elements[static_cast<size_t>(e)] = Zorvat::ZorLogic::GetPlayerElementProgress(e);
        for (const Zorvat::UnitTower* t : BuildManager::GetAllTowerList())
            s.towers.push_back({t->index, t->instanceID, static_cast<int>(t->type), t->level,
                                t->damageType, t->transform()->position(), t->isClone,
                                t->upgradedWithElement, t->cloneParentID, t->cloneTimer,
                                t->clonedCD});
        return s;
    }
};
