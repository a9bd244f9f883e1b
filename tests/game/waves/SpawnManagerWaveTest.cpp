// A wave's life on the map: starting by hand, spawning, kills, clears and the events.
#include <algorithm>
#include <vector>

#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::SpawnManager;
using Zorvat::UnitCreep;

class SpawnManagerWaveTest : public WaveFixture {};

TEST_F(SpawnManagerWaveTest, FirstWavePutsThirtyCreepsOnThePathOneByOne) {
    BootWaves();
    std::vector<int> started;
    // Subscribing has to come before Spawn(), which raises the event during the call itself: the
    // list is checked with no frame in between.
    SpawnManager::onNewWaveE.Subscribe([&](int n) { started.push_back(n); });

    SpawnManager::Spawn();
    EXPECT_TRUE(Tessik::GameControl::IsGameStarted());
    EXPECT_EQ(started, std::vector<int>{1});
    ASSERT_EQ(Spawner().waveList.size(), 1u);
    EXPECT_EQ(OldestWave().waveID, 1);
    EXPECT_TRUE(Spawner().spawning);

    // Twelve seconds make about 24 creeps; the bounds of 20 and 30 leave room for frame timing
    // while proving the wave is still under way.
    Seconds(12);  // one creep every 0.5 s on Grove
    EXPECT_GT(OldestWave().spawnCount, 20);
    EXPECT_LT(OldestWave().spawnCount, 30);
    EXPECT_FALSE(OldestWave().spawned);

    // Thirty creeps at 0.5 s apart take about 15 s, so 16 s in total sees the last one out.
    // SpawnWholeWave() relies on the same margin.
    Seconds(4);
    EXPECT_EQ(OldestWave().spawnCount, 30);
    EXPECT_EQ(OldestWave().activeUnitCount, 30);
    EXPECT_TRUE(OldestWave().spawned);
    EXPECT_FALSE(Spawner().spawning);
    EXPECT_EQ(Spawner().activeUnitCount, 30);
    EXPECT_EQ(Spawner().totalSpawnCount, 30);

    // Classic wave 1 is an Earth wave at Very Hard: 160 HP, 2 gold each.
    const std::vector<UnitCreep*> creeps = LiveCreeps();
    // This must be an ASSERT, since the loop below indexes 30 entries and would run past the end
    // of a shorter list.
    ASSERT_EQ(creeps.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const UnitCreep& c = *creeps[i];
        EXPECT_EQ(c.instanceID, i);
        EXPECT_EQ(c.gameObject()->name, "creep_Earth_" + std::to_string(i));
        EXPECT_EQ(c.waveID, 1);
        EXPECT_EQ(c.damageType, 4);
        EXPECT_EQ(c.armorType, 4);
        EXPECT_FLOAT_EQ(c.defaultHP, 160.f);
        EXPECT_FLOAT_EQ(c.moveSpeed, 4.6f);
        EXPECT_EQ(c.lifeCost, 1);
        EXPECT_EQ(c.valueRsc, (std::vector<int>{2, 0}));
        EXPECT_EQ(c.agent->avoidancePriority, i);
    }
}

TEST_F(SpawnManagerWaveTest, CallingAWaveWhileOneIsSpawningStartsNothing) {
    BootWaves();
    std::vector<int> started;
    SpawnManager::onNewWaveE.Subscribe([&](int n) { started.push_back(n); });
    SpawnManager::Spawn();
    Seconds(2);
    SpawnManager::Spawn();
    // The index stays at 0, so a refused call doesn't use up a wave: the next accepted one is
    // still wave 2.
    EXPECT_EQ(Spawner().currentWaveID, 0);
    EXPECT_EQ(Spawner().waveList.size(), 1u);

    Seconds(14);
    SpawnManager::Spawn();  // the first wave is out: now it counts
    EXPECT_EQ(Spawner().currentWaveID, 1);
    EXPECT_EQ(Spawner().waveList.size(), 2u);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
}

TEST_F(SpawnManagerWaveTest, KillsCountOnTheOldestWaveButEachWaveClearsByItsOwnCreeps) {
    BootWaves();
    int clears = 0;
    SpawnManager::onWaveClearedE.Subscribe([&] { ++clears; });
    SpawnWholeWave();
    SpawnWholeWave();
    ASSERT_EQ(Spawner().waveList.size(), 2u);
    EXPECT_EQ(LiveCreeps().back()->instanceID, 59);

    // The newer wave dies first to pull the two counts apart. Active creeps are counted down on
    // the wave whose number the creep carries, so wave 2 clears. Kills go to the front of the
    // list, so wave 1 ends with 30 kills and all 30 of its creeps alive.
    KillAll(CreepsOfWave(2));
    ASSERT_EQ(Spawner().waveList.size(), 1u);
    EXPECT_EQ(OldestWave().waveID, 1);
    EXPECT_EQ(OldestWave().killCount, 30);
    EXPECT_EQ(OldestWave().activeUnitCount, 30);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Spawner().waveClearedCount, 1);
    EXPECT_EQ(Spawner().activeUnitCount, 30);
    EXPECT_EQ(LiveCreeps().size(), 30u);
    EXPECT_FLOAT_EQ(SpawnManager::GetTimeUntilNextWave(), 0.f);  // creeps are still out

    KillAll(CreepsOfWave(1));
    EXPECT_TRUE(SpawnManager::InBetweenWave());
    EXPECT_EQ(clears, 2);
    EXPECT_TRUE(LiveCreeps().empty());
    EXPECT_GT(SpawnManager::GetTimeUntilNextWave(), 0.f);
}

TEST_F(SpawnManagerWaveTest, AClearGrantsTheWaveRewardsAndRaisesItsEvents) {
    // waveIndex counts from zero: Classic index 4 is the fifth wave and pays, index 5 is the sixth
    // and does not. In Express, index 2 is the third wave.
    struct Case {
        Zorvat::_GameMode mode;
        int waveIndex;
        int mana;
    };
    // Classic pays a point after every fifth wave, Express after every third.
    for (const Case& c :
         {Case{Zorvat::_GameMode::Classic, 4, 1}, Case{Zorvat::_GameMode::Classic, 5, 0},
          Case{Zorvat::_GameMode::Express, 2, 1}, Case{Zorvat::_GameMode::Express, 3, 0}}) {
        SCOPED_TRACE(c.waveIndex);
        ResetStatics();
        BootWaves({.mode = c.mode});
        std::vector<float> beats;
        SpawnManager::onBeatWaveE.Subscribe([&](float t) { beats.push_back(t); });
        // Spawn() adds one to the index first, so it is set one short: for index 4 it is set to 3,
        // and the creeps then carry wave number 5.
        SpawnManager::SetCurrentWaveID(c.waveIndex - 1);
        SpawnWholeWave();
        // The reward is read when the wave clears, so it can still be set after the wave has
        // spawned.
        NewestWave().rscGainList = {40, 0};
        const int gold = Gold();
        const int mana = Tessik::GameControl::GetMana();

        // Kill() reports the death without running Dead(), which is what pays for each creep. The
        // 40 gold measured below is therefore the wave's reward alone.
        KillAll(CreepsOfWave(c.waveIndex + 1));
        EXPECT_EQ(Tessik::GameControl::GetMana() - mana, c.mana);
        EXPECT_EQ(Gold() - gold, 40);
        ASSERT_EQ(beats.size(), 1u);
        EXPECT_FLOAT_EQ(beats[0], Tessik::GameControl::GetGameDuration());
    }
}

TEST_F(SpawnManagerWaveTest, AListenerCallingTheNextWaveDuringAClearLeavesOnlyTheNewWave) {
    BootWaves();
    SpawnManager::SetCurrentWaveID(3);
    SpawnWholeWave();  // wave 5 pays a mana point when cleared
    bool called = false;
    // The listener runs in the middle of the clear, so Spawn() adds wave 6 to the list while wave
    // 5 is still being dealt with. The flag keeps any later clear from calling yet another wave.
    SpawnManager::onBeatWaveE.Subscribe([&](float) {
        if (called) return;
        called = true;
        SpawnManager::Spawn();
    });
    const int mana = Tessik::GameControl::GetMana();

    KillAll(CreepsOfWave(5));
    ASSERT_TRUE(called);
    EXPECT_EQ(Tessik::GameControl::GetMana() - mana, 1);
    // Exactly the cleared wave must go, even though the list grew during the clear. Wave 6 must be
    // left in it and not be marked cleared.
    ASSERT_EQ(Spawner().waveList.size(), 1u);
    EXPECT_EQ(OldestWave().waveID, 6);
    EXPECT_FALSE(OldestWave().cleared);
    // Long enough for all thirty creeps, which shows that the new wave's spawning still finds its
    // wave after the old one left the list.
    Seconds(16);
    EXPECT_EQ(OldestWave().spawnCount, 30);
    EXPECT_TRUE(OldestWave().spawned);
}

TEST_F(SpawnManagerWaveTest, AClearCountsDownToTheNextWaveAndEnablesTheButton) {
    for (bool allowSkip : {true, false}) {
        SCOPED_TRACE(allowSkip);
        ResetStatics();
        BootWaves({}, {.allowSkip = allowSkip});
        int enabled = 0;
        std::vector<int> started;
        SpawnManager::onEnableSpawnE.Subscribe([&] { ++enabled; });
        SpawnManager::onNewWaveE.Subscribe([&](int n) { started.push_back(n); });
        SpawnWholeWave();
        EXPECT_EQ(enabled, 0);  // under Infinite only the clear enables it

        KillAll(CreepsOfWave(1));
        // Wave index 1 waits 4 s at Very Hard.
        EXPECT_NEAR(SpawnManager::GetTimeUntilNextWave(), 4.f, 0.05f);
        // allowSkip decides only whether the button is offered. The countdown runs and starts wave
        // 2 in both passes.
        EXPECT_EQ(enabled, allowSkip ? 1 : 0);
        Seconds(3);
        EXPECT_EQ(Spawner().currentWaveID, 0);
        EXPECT_NEAR(SpawnManager::GetTimeUntilNextWave(), 1.f, 0.05f);
        // 3 s and 1.1 s add up to just over the 4 s wait, so the countdown runs out and starts the
        // wave by itself.
        Seconds(1.1);
        EXPECT_EQ(Spawner().currentWaveID, 1);
        EXPECT_FLOAT_EQ(SpawnManager::GetTimeUntilNextWave(), 0.f);
        EXPECT_EQ(started, (std::vector<int>{1, 2}));
    }
}

TEST_F(SpawnManagerWaveTest, AWaveCalledDuringTheCountdownEndsIt) {
    BootWaves();
    SpawnWholeWave();
    KillAll(CreepsOfWave(1));
    Seconds(1);
    SpawnManager::Spawn();
    EXPECT_EQ(Spawner().currentWaveID, 1);
    // About 3 s of the 4 s countdown were left when the wave was called by hand. Ten seconds later
    // there must be no second start and no remaining time.
    Seconds(10);
    EXPECT_EQ(Spawner().currentWaveID, 1);
    EXPECT_FLOAT_EQ(SpawnManager::GetTimeUntilNextWave(), 0.f);
}

TEST_F(SpawnManagerWaveTest, UnderRushAZeroCountdownStartsTheNextWaveAtOnce) {
    Zorvat::ZorMode::rushMode = true;
    BootWaves();
    SpawnWholeWave();
    KillAll(CreepsOfWave(1));
    // No frame passes between the last kill and this check, so the next wave has to start within
    // the clear itself.
    EXPECT_EQ(Spawner().currentWaveID, 1);
    EXPECT_EQ(NewestWave().waveID, 2);

    // Before every fifth Classic wave index the pause stays 30 s.
    SpawnManager::SetCurrentWaveID(3);
    // Wave 2 started at the kill above and is still spawning, and Spawn() is ignored during that
    // time. Without this wait wave 5 would not be called.
    Seconds(16);
    SpawnWholeWave();
    // Creeps of waves 2 and 5 are both out, and a countdown needs an empty map, so all of them are
    // killed.
    KillAll(LiveCreeps());
    EXPECT_EQ(Spawner().currentWaveID, 4);
    EXPECT_NEAR(SpawnManager::GetTimeUntilNextWave(), 30.f, 0.05f);
}

TEST_F(SpawnManagerWaveTest, AnArrivalMarksTheOldestWaveNotCleanWhoeverArrived) {
    BootWaves();
    SpawnWholeWave();
    SpawnWholeWave();
    // The creep belongs to wave 2, yet the mark lands on wave 1, because the front of the list is
    // charged for an arrival whatever the creep's own wave number.
    Tessik::GameControl::OnUnitReachDestination(CreepsOfWave(2).front());
    EXPECT_FALSE(OldestWave().cleanWave);
    EXPECT_TRUE(NewestWave().cleanWave);
}

TEST_F(SpawnManagerWaveTest, AutoStartCallsTheFirstWaveAfterItsDelay) {
    BootWaves({}, {.autoStart = true, .autoStartDelay = 5});
    Seconds(4.5);
    // An index of -1 means no wave has been called yet; the first call raises it to 0.
    EXPECT_EQ(Spawner().currentWaveID, -1);
    Seconds(1);
    EXPECT_EQ(Spawner().currentWaveID, 0);
    EXPECT_TRUE(Tessik::GameControl::IsGameStarted());
}

TEST_F(SpawnManagerWaveTest, AResumedMatchCountsDownToTheWaveAfterTheSavedOne) {
    BootWaves();
    // The saved index stands for a wave already played, so the countdown uses the pause of index
    // 10 and then starts that one, whose number is 11.
    SpawnManager::SetCurrentWaveID(9);
    SpawnManager::StartCountDownToNextWave();
    EXPECT_NEAR(SpawnManager::GetTimeUntilNextWave(), 30.f, 0.05f);  // index 10
    Seconds(30.1);
    EXPECT_EQ(Spawner().currentWaveID, 10);
    EXPECT_EQ(NewestWave().waveID, 11);
}

TEST_F(SpawnManagerWaveTest, AbilityWavesCarryTheirFlagAndIndicator) {
    BootWaves();
    const auto* indicator =
        engine::Templates::Register("TestUndeadIndicator", [](engine::GameObject&) {});
    // The indicator has to be in place before the wave spawns, because the creeps get theirs as
    // they are put on the map.
    Zorvat::ZorSpawnInfo::instance->undeadIndicator = indicator;
    SpawnManager::SetCurrentWaveID(2);  // Classic wave 4 is an Undead wave
    SpawnWholeWave();
    EXPECT_TRUE(NewestWave().undead);
    EXPECT_EQ(NewestWave().specialAB, Zorvat::_ZorCreepSpecial::Undead);
    for (UnitCreep* c : CreepsOfWave(4)) {
        EXPECT_TRUE(c->undead);
        EXPECT_FALSE(c->healing);
        ASSERT_NE(c->abIndicatorT, nullptr);
        // Being a child of the creep makes the indicator move along with it.
        EXPECT_EQ(c->abIndicatorT->parent(), &c->gameObject()->transform());
    }
}

TEST_F(SpawnManagerWaveTest, TheExtraHPSwitchOverridesTheWaveHP) {
    BootWaves();
    // Set before the wave is called, the switch replaces the 160 HP that wave 1 has otherwise.
    Ctl().extraCreepHP = true;
    SpawnWholeWave();
    for (UnitCreep* c : LiveCreeps()) EXPECT_FLOAT_EQ(c->defaultHP, 199999.f);
}

TEST_F(SpawnManagerWaveTest, SwarmChildrenAreCountedOnTheirWave) {
    BootWaves();
    SpawnWholeWave();
    UnitCreep* parent = LiveCreeps().front();
    // The return value is the wave's new active count, 30 + 1. Counting the child keeps the wave
    // from clearing while it is alive.
    EXPECT_EQ(SpawnManager::AddDestroyedSpawn(parent), 31);
    EXPECT_EQ(Spawner().activeUnitCount, 31);
    EXPECT_EQ(OldestWave().activeUnitCount, 31);
    // A child's death lowers both active counts but is no kill of the wave, so killCount stays at
    // 0.
    SpawnManager::SwarmChildKilled();
    EXPECT_EQ(Spawner().activeUnitCount, 30);
    EXPECT_EQ(OldestWave().activeUnitCount, 30);
    EXPECT_EQ(OldestWave().killCount, 0);
}

TEST_F(SpawnManagerWaveTest, CreepsKilledByTheirOwnDeathPayClearAndComeBackFromThePool) {
    BootWaves();
    SpawnWholeWave();
    const std::vector<UnitCreep*> first = LiveCreeps();
    const int gold = Gold();
    // Here the creeps go through their whole death, unlike with Kill(), so each pays its 2 gold:
    // 30 * 2 = 60.
    for (UnitCreep* c : first) EXPECT_TRUE(c->Dead(nullptr));
    EXPECT_EQ(Gold() - gold, 60);
    EXPECT_TRUE(SpawnManager::InBetweenWave());
    EXPECT_TRUE(LiveCreeps().empty());

    // One second is enough for the fade and well inside the 4 s countdown, so wave 2 is still
    // started by the call below and not by the timer.
    Seconds(1);  // faded and back in the pool
    SpawnWholeWave();
    const std::vector<UnitCreep*> second = LiveCreeps();
    ASSERT_EQ(second.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        // Ids run on from the first wave's 0 to 29 although the objects are the same ones, so an
        // id names one spawn and not one object.
        EXPECT_EQ(second[i]->instanceID, 30 + i);
        EXPECT_FALSE(second[i]->dead);
        EXPECT_FLOAT_EQ(second[i]->HP, second[i]->defaultHP);
        // Finding the pointer among the first wave's creeps proves it came from the pool. The HP
        // and dead checks above show that nothing of its earlier life is left in those fields.
        EXPECT_NE(std::find(first.begin(), first.end(), second[i]), first.end());
    }
}

}  // namespace
