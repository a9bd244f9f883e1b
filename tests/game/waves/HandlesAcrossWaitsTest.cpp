// References the wave side keeps across waits are handles: a path removed while its sub-wave
// is spawning, and an ability indicator the pool has handed to another creep.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/scene/ObjectPoolManager.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::ObjectPoolManager;
using Zorvat::PathTD;

class HandlesAcrossWaitsTest : public WaveFixture {};

TEST_F(HandlesAcrossWaitsTest, APathRemovedMidSubWaveStopsItsSpawning) {
    BootWaves();
    SpawnManager::Spawn();
    Seconds(1.5);
    const size_t before = LiveCreeps().size();
    ASSERT_GT(before, 0u);
    engine::GameObject::Destroy(engine::FindObjectOfType<PathTD>()->gameObject());
    Seconds(16);
    EXPECT_EQ(LiveCreeps().size(), before);
    EXPECT_TRUE(OldestWave().spawned);
    bool warned = false;
    for (const auto& l : engine::Log::Lines())
        warned |= l.text.find("spawn: the path of wave 1 is gone") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(HandlesAcrossWaitsTest, AnIndicatorHandedToAnotherCreepIsNotTakenBackByTheFirst) {
    BootWaves();
    const auto* indicator =
        engine::Templates::Register("TestUndeadIndicator", [](engine::GameObject&) {});
    Zorvat::ZorSpawnInfo::instance->undeadIndicator = indicator;
    SpawnManager::SetCurrentWaveID(2);  // Classic wave 4 is an Undead wave
    SpawnWholeWave();
    auto creeps = CreepsOfWave(4);
    ASSERT_FALSE(creeps.empty());
    UnitCreep* first = creeps.front();
    engine::GameObject* ind = first->abIndicatorT->gameObject();
    // Taken back behind the creep's back (a lifetime, a clean-up) and handed out again.
    ObjectPoolManager::Unspawn(ind);
    engine::GameObject* again = nullptr;
    for (int i = 0; i < 50 && again != ind; ++i)
        again = ObjectPoolManager::Spawn(indicator, {}, {1, 0, 0, 0});
    ASSERT_EQ(again, ind);
    EXPECT_FALSE(first->abIndicatorT);
    first->ClearCreepAbilityIndicator();
    EXPECT_TRUE(ind->activeSelf());  // still with its new holder
}

}  // namespace
