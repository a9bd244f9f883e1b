// The one reset between matches: nothing a match leaves in static state reaches the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/combat/Unit.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/CameraRig.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"

namespace {

using Tessik::BuildManager;
using Tessik::GameControl;
using Tessik::ResourceManager;
using namespace Zorvat;

// A handler on every static event of the match, each counting into `fired`.
struct Listeners {
    int fired = 0;
    std::vector<std::pair<std::string, std::function<bool()>>> subscribed;

    template <typename... A>
    void On(const std::string& name, engine::Event<A...>& e) {
        e.Subscribe([this](A...) { ++fired; });
        subscribed.emplace_back(name, [&e] { return e.HasSubscribers(); });
    }
    void All() {
        On("GameControl::onGameMessageE", GameControl::onGameMessageE);
        On("GameControl::onGameOverE", GameControl::onGameOverE);
        On("GameControl::onGameWonE", GameControl::onGameWonE);
        On("GameControl::onLifeE", GameControl::onLifeE);
        On("GameControl::onManaE", GameControl::onManaE);
        On("GameControl::onInterestE", GameControl::onInterestE);
        On("GameControl::onTowerTypeAddedE", GameControl::onTowerTypeAddedE);
        On("ResourceManager::onRscChangedE", ResourceManager::onRscChangedE);
        On("ZorLogic::onGainElementE", ZorLogic::onGainElementE);
        On("Unit::onDamagedE", Unit::onDamagedE);
        On("SpawnManager::onNewWaveE", SpawnManager::onNewWaveE);
        On("SpawnManager::onWaveClearedE", SpawnManager::onWaveClearedE);
        On("SpawnManager::onEnableSpawnE", SpawnManager::onEnableSpawnE);
        On("SpawnManager::onSpawnTimerE", SpawnManager::onSpawnTimerE);
        On("SpawnManager::onBeatWaveE", SpawnManager::onBeatWaveE);
        On("UnitCreep::onNewCreepE", UnitCreep::onNewCreepE);
        On("UnitTower::onSoldE", UnitTower::onSoldE);
        On("UnitTower::onConstructionStartE", UnitTower::onConstructionStartE);
        On("UnitTower::onUpgradedE", UnitTower::onUpgradedE);
        On("UnitTower::onConstructionCompleteE", UnitTower::onConstructionCompleteE);
        On("UnitTower::onTrickedOutE", UnitTower::onTrickedOutE);
        On("UnitTower::onUpdateTowerE", UnitTower::onUpdateTowerE);
        On("BuildManager::onNewTowerE", BuildManager::onNewTowerE);
        On("ZorSave::onLoadE", ZorSave::onLoadE);
    }
};

void BootGrove() {
    engine::Engine::Reset();
    ResetMatchStatics();
    engine::Store::UseMemory();
    engine::Random::InitState(3);
    RegisterMatchScenes();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(MapSceneName(0)));
    engine::Engine::StepHeadless();
}

TEST(MatchResetTest, NothingOfOneMatchReachesTheNext) {
    BootGrove();
    ASSERT_NE(GameControl::instance, nullptr);
    ASSERT_NE(SpawnManager::instance, nullptr);
    Listeners old;
    old.All();
    // The match changes its counters and settings.
    ZorMode::SetDifficulty(4);
    ZorLogic::playerElementList[2] = 3;
    GameControl::ActiveTowerCount = 5;
    GameControl::enableSaveLoad = true;
    BuildManager::_gridSize = 3.f;
    SpawnManager::Spawn();
    engine::Engine::AdvanceGameSeconds(3.0);
    ASSERT_GT(old.fired, 0);
    ASSERT_FALSE(SpawnManager::allCreepList.empty());

    engine::Engine::Reset();
    ResetMatchStatics();
    for (auto& [name, has] : old.subscribed) EXPECT_FALSE(has()) << name;
    EXPECT_EQ(GameControl::instance, nullptr);
    EXPECT_EQ(ResourceManager::instance, nullptr);
    EXPECT_EQ(SpawnManager::instance, nullptr);
    EXPECT_EQ(ZorSpawnInfo::instance, nullptr);
    EXPECT_EQ(BuildManager::instance, nullptr);
    EXPECT_EQ(SelectionControl::instance, nullptr);
    EXPECT_EQ(ZorScoreManager::instance, nullptr);
    EXPECT_EQ(ObjectPoolManager::instance, nullptr);
    EXPECT_EQ(CameraRig::instance, nullptr);
    EXPECT_TRUE(SpawnManager::allCreepList.empty());
    EXPECT_EQ(ZorMode::difficulty, _Difficulty::VeryHard);
    EXPECT_EQ(ZorLogic::playerElementList[2], 0);
    EXPECT_EQ(GameControl::ActiveTowerCount, 0);
    EXPECT_FALSE(GameControl::enableSaveLoad);
    EXPECT_EQ(BuildManager::_gridSize, 1.5f);

    // The next match raises its events; the finished match's handlers hear none of them.
    const int before = old.fired;
    BootGrove();
    SpawnManager::Spawn();
    engine::Engine::AdvanceGameSeconds(3.0);
    EXPECT_EQ(old.fired, before);
    engine::Engine::Reset();
    ResetMatchStatics();
}

}  // namespace
