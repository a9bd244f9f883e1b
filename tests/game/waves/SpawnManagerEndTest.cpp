// How waves end a match, the development-mode start, a match that is over, and summoned bosses.
#include <vector>

#include "game/core/GameControl.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Tessik::GameControl;
using Zorvat::_GameMode;
using Zorvat::SpawnManager;
using Zorvat::UnitCreep;

class SpawnManagerEndTest : public WaveFixture {};

TEST_F(SpawnManagerEndTest, ClearingClassicWave55MarksTheWinAndTheMatchGoesOn) {
    BootWaves();
    // Spawn() raises the index before it builds the wave, and a wave's number is its index plus
    // one: 53 leads to index 54, which is wave 55.
    SpawnManager::SetCurrentWaveID(53);
    SpawnWholeWave();
    KillAll(CreepsOfWave(55));
    EXPECT_TRUE(GameControl::HasPlayerWon());
    EXPECT_FALSE(GameControl::IsGameOver());
    EXPECT_NEAR(SpawnManager::GetTimeUntilNextWave(), 60.f, 0.05f);
}

TEST_F(SpawnManagerEndTest, ClearingExpressWave30WinsTheMatch) {
    BootWaves({.mode = _GameMode::Express});
    SpawnManager::SetCurrentWaveID(28);
    SpawnWholeWave();
    KillAll(CreepsOfWave(30));
    EXPECT_TRUE(GameControl::IsGameOver());
    // Unlike Classic after its wave 55, a finished Express match starts no countdown.
    EXPECT_FLOAT_EQ(SpawnManager::GetTimeUntilNextWave(), 0.f);
}

TEST_F(SpawnManagerEndTest, ExpressIsNotWonWhileTheLastWaveIsStillOut) {
    BootWaves({.mode = _GameMode::Express});
    SpawnManager::SetCurrentWaveID(27);
    SpawnWholeWave();  // wave 29
    SpawnWholeWave();  // wave 30, called early
    // The last wave has already been called here, so reaching its index is not enough to win; its
    // creeps must be gone too.
    KillAll(CreepsOfWave(29));
    EXPECT_FALSE(GameControl::IsGameOver());
    KillAll(CreepsOfWave(30));
    EXPECT_TRUE(GameControl::IsGameOver());
}

TEST_F(SpawnManagerEndTest, DevelopmentModeOpensClassicOnTheFirstBossWave) {
    BootWaves({.devMode = true});
    SpawnWholeWave();
    EXPECT_EQ(Spawner().currentWaveID, 55);
    EXPECT_EQ(OldestWave().waveID, 56);
    for (UnitCreep* c : LiveCreeps()) {
        EXPECT_EQ(c->lifeCost, 3);
        EXPECT_EQ(c->damageType, 0);
        // rfind with start position 0 can only match at the front, so this checks the name's
        // prefix and leaves the number after it open.
        EXPECT_EQ(c->gameObject()->name.rfind("creep_Composite_", 0), 0u);
    }
}

TEST_F(SpawnManagerEndTest, OnceTheMatchIsOverWavesNeitherStartNorClear) {
    BootWaves();
    SpawnWholeWave();
    // The state is set directly while wave 1 is still on the map. From here both Spawn() and a
    // reported kill must leave the counts as they were, hence 30 active creeps after KillAll.
    Ctl().gameState = Tessik::_GameState::Over;
    SpawnManager::Spawn();
    EXPECT_EQ(Spawner().currentWaveID, 0);
    KillAll(CreepsOfWave(1));
    EXPECT_EQ(Spawner().waveList.size(), 1u);
    EXPECT_EQ(Spawner().activeUnitCount, 30);
}

TEST_F(SpawnManagerEndTest, ACreepWhoseWaveIsGoneLeavesOnlyTheRegistry) {
    BootWaves();
    SpawnWholeWave();
    UnitCreep* stray = CreepsOfWave(1).front();
    // No wave in the list has number 7, so the kill lowers the spawner's total to 29 but finds no
    // wave to count down, and wave 1 stays at 30.
    stray->waveID = 7;
    Kill(stray);
    EXPECT_EQ(Spawner().activeUnitCount, 29);
    EXPECT_EQ(OldestWave().activeUnitCount, 30);
    EXPECT_EQ(LiveCreeps().size(), 29u);
}

TEST_F(SpawnManagerEndTest, ASummonedBossWalksTheDefaultPathOutsideEveryWave) {
    BootWaves();
    SpawnWholeWave();
    const Zorvat::CreepSpritePair pair(11, 12, 1.9f);
    UnitCreep* boss = SpawnManager::SpawnBossUnit(SpawnManager::instance->creepTemplate, 2, 1,
                                                  5000.f, 3.5f, &pair);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->gameObject()->name, "Boss_Fire_2");
    EXPECT_EQ(boss->isZorBoss, 1);
    EXPECT_EQ(boss->damageType, 2);
    EXPECT_EQ(boss->armorType, 2);
    EXPECT_FLOAT_EQ(boss->HP, 5000.f);
    EXPECT_FLOAT_EQ(boss->moveSpeed, 3.5f);
    EXPECT_EQ(boss->valueRsc, (std::vector<int>{0, 0}));
    EXPECT_EQ(boss->lifeCost, 3);
    // Wave numbers start at 1, so 0 ties the boss to no wave and its death can't clear one.
    EXPECT_EQ(boss->waveID, 0);
    // Bosses draw from the same id sequence as wave creeps: the wave used 0 to 29, and
    // totalSpawnCount moves on to 31. activeUnitCount leaves the boss out and stays at 30.
    EXPECT_EQ(boss->instanceID, 30);
    EXPECT_EQ(boss->path.Get(), Spawner().defaultPath.Get());
    ASSERT_NE(boss->spAnim, nullptr);
    EXPECT_EQ(boss->spAnim->spriteFront, 11u);
    EXPECT_EQ(boss->spAnim->spriteBack, 12u);
    EXPECT_EQ(Spawner().totalSpawnCount, 31);
    EXPECT_EQ(Spawner().activeUnitCount, 30);
    EXPECT_EQ(LiveCreeps().back(), boss);

    // Only the registry shrinks, from 31 to 30. The boss was never in activeUnitCount, so lowering
    // that here would lose a wave creep from the count.
    SpawnManager::RemoveUnit(boss);
    EXPECT_EQ(LiveCreeps().size(), 30u);
    EXPECT_EQ(Spawner().activeUnitCount, 30);
}

TEST_F(SpawnManagerEndTest, WaveCreepsShowTheSubWaveSpritesSwapped) {
    BootWaves();
    auto& sprites = *Zorvat::_CreepSpriteManager::instance;
    // The list has to be filled before the wave is built, because that is when its sprites are
    // picked. At level 0 the sub-wave gets spriteF = 1 (index 0) and spriteB = 8 (index 7).
    for (Zorvat::Sprite s = 1; s <= 14; ++s) sprites.listE.push_back(s);
    SpawnWholeWave();  // Earth
    const UnitCreep& c = *LiveCreeps().front();
    EXPECT_EQ(c.spAnim->spriteFront, 8u);  // the sub-wave's spriteB
    EXPECT_EQ(c.spAnim->spriteBack, 1u);
    EXPECT_FLOAT_EQ(c.spAnim->spriteScale, 2.1f);
}

}  // namespace
