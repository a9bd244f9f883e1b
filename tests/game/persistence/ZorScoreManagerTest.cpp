// Scoring: kill points, wave scores with the half-to-even rule, the final bonus and the record
// the end of the match reports.
#include <gtest/gtest.h>

#include <climits>

#include "../MatchFixture.h"
#include "game/core/ResourceManager.h"
#include "game/persistence/ZorScoreManager.h"

namespace {

using Zorvat::ZorScoreManager;

// One row of the wave table: the arguments of ComputeWaveScore, then the base, speed and total it
// must return. For an ordinary wave the total is base x speed x clean x difficulty, rounded: the
// first row is 450 x 0.8 x 1.3 x 1 = 468.
struct WaveCase {
    const char* what;
    int waveIndex;  // current wave index a; the wave number is a + 1
    int perUnit;
    // Zero earns the clean factor of 1.3, and a single miss drops it to 1.
    int missed;
    // In seconds, rounded up to a whole second before use. The ordinary rows fit (80 - seconds) /
    // 50 with a floor of 0: 10 s gives 1.4, 40 s gives 0.8, 200 s gives 0.
    float duration;
    float difficultyMul;
    int base;
    float speed;
    int total;
};

// The worked examples, and the edges of the speed and boss rules.
const WaveCase kWaveCases[] = {
    {"Classic Normal wave 10, clean, 40 s", 9, 5, 0, 40.f, 1.f, 450, 0.8f, 468},
    {"the same wave with two creeps missed", 9, 5, 2, 40.f, 1.f, 450, 0.8f, 360},
    {"39.01 s counts as 40", 9, 5, 0, 39.01f, 1.f, 450, 0.8f, 468},
    {"80 s: no speed, no points", 9, 5, 0, 80.f, 1.f, 450, 0.f, 0},
    {"a wave of 200 s stays at 0", 9, 5, 0, 200.f, 1.f, 450, 0.f, 0},
    {"Easy multiplies by 0.1", 9, 5, 0, 40.f, 0.1f, 450, 0.8f, 47},
    {"Insane multiplies by 6", 9, 5, 0, 40.f, 6.f, 450, 0.8f, 2808},
    {"Express wave 1 in 10 s", 0, 15, 0, 10.f, 1.f, 480, 1.4f, 874},
    {"67.5 rounds to the even 68", 9, 5, 1, 5.f, 0.1f, 450, 1.5f, 68},
    {"58.5 rounds to the even 58", 9, 5, 1, 15.f, 0.1f, 450, 1.3f, 58},
    {"last scripted Classic wave 55", 54, 5, 0, 30.f, 1.f, 1800, 1.f, 2340},
    {"boss wave 56 on Normal", 55, 5, 3, 500.f, 1.f, 10500, 0.f, 10500},
    {"boss wave 56 on Hard", 55, 5, 0, 1.f, 2.f, 10500, 0.f, 21000},
    {"boss wave 57 on Easy", 56, 5, 0, 1.f, 0.1f, 12000, 0.f, 1200},
};

// Rows from index 55 on follow the boss rule: misses and time do not count, so 3 missed in 500 s
// still pays the full 10500, and only the difficulty scales it.
TEST(ZorScoreWave, WorkedExamples) {
    for (const WaveCase& c : kWaveCases) {
        SCOPED_TRACE(c.what);
        const Zorvat::WaveScore w = ZorScoreManager::ComputeWaveScore(
            c.waveIndex, c.perUnit, c.missed, c.duration, c.difficultyMul);
        EXPECT_EQ(w.waveIndex, c.waveIndex + 1);
        EXPECT_EQ(w.baseScore, c.base);
        EXPECT_EQ(w.missed, c.missed);
        EXPECT_NEAR(w.speedMul, c.speed, 1e-5);
        EXPECT_FLOAT_EQ(w.difficultyMul, c.difficultyMul);
        // The clean factor is checked for scripted waves alone, since a boss wave's total does not
        // depend on it.
        if (c.waveIndex < 55) {
            EXPECT_FLOAT_EQ(w.cleanMul, c.missed == 0 ? 1.3f : 1.0f);
        }
        EXPECT_EQ(w.totalBonus, c.total);
    }
}

// With false, 45 minutes gives 1 and twice that time gives half; with true, 10 minutes gives 2.
// FinalTotal applies the multiplier to the sum of its other two arguments.
TEST(ZorScoreFinal, SpeedMultiplierAndTotal) {
    EXPECT_FLOAT_EQ(ZorScoreManager::FinalSpeedMultiplier(false, 45 * 60.f), 1.f);
    EXPECT_FLOAT_EQ(ZorScoreManager::FinalSpeedMultiplier(false, 90 * 60.f), 0.5f);
    EXPECT_FLOAT_EQ(ZorScoreManager::FinalSpeedMultiplier(true, 10 * 60.f), 2.f);
    // A clock that never ran gives neither a division by zero nor an endless bonus.
    EXPECT_FLOAT_EQ(ZorScoreManager::FinalSpeedMultiplier(true, 0.f), 1.f);
    EXPECT_EQ(ZorScoreManager::FinalTotal(0.5f, 1001, 0), 500);  // 500.5 to the even 500
    EXPECT_EQ(ZorScoreManager::FinalTotal(0.5f, 1003, 0), 502);  // 501.5 to the even 502
    // The product is about 2e12, far beyond an int, so it has to stop at INT_MAX instead of
    // wrapping.
    EXPECT_EQ(ZorScoreManager::FinalTotal(1000.f, 2000000000, 5), INT_MAX);
}

class ZorScoreMatch : public MatchFixture {
  protected:
    // The ZorMode statics are set before Boot so that the match starts with them in place. A test
    // that wants the campaign sets that ahead of this call as well.
    void BootOn(Zorvat::_GameMode mode, int difficulty) {
        Zorvat::ZorMode::SetMode(static_cast<int>(mode));
        Zorvat::ZorMode::SetDifficulty(difficulty);
        SceneValues v;
        v.mode = mode;
        Boot(v);
        Frames(1);  // the per-unit modifier is set one frame after creation
    }
    // Dereferences the instance unchecked, so call it only after BootOn.
    static ZorScoreManager& Score() { return *ZorScoreManager::instance; }
};

TEST_F(ZorScoreMatch, KillPointsByModeAndBossWaves) {
    BootOn(Zorvat::_GameMode::Express, 1);
    EXPECT_EQ(Score().perUnitModifier, 15);
    // An ordinary kill pays the per-unit modifier plus the number passed in: 15 + 10 = 25.
    ZorScoreManager::CreepKillGainScore(10);
    EXPECT_EQ(ZorScoreManager::GetScore(), 25);
    ZorScoreManager::CreepKillGainScore(56);  // a boss-wave kill: 250, also as boss bonus
    EXPECT_EQ(ZorScoreManager::GetScore(), 275);
    EXPECT_EQ(Score().gameScore.bossBonus, 250);
    Ctl().gameState = Tessik::_GameState::Over;  // once over, kills score nothing
    ZorScoreManager::CreepKillGainScore(10);
    EXPECT_EQ(ZorScoreManager::GetScore(), 275);
}

TEST_F(ZorScoreMatch, WaveClearedUsesTheDifficultyAndShowsTheWaveScore) {
    BootOn(Zorvat::_GameMode::Classic, 4);  // Insane: x6
    EXPECT_EQ(Score().perUnitModifier, 5);
    std::vector<Zorvat::WaveScore> shown;
    ZorScoreManager::onWaveScoreE.Subscribe([&](Zorvat::WaveScore w) { shown.push_back(w); });
    Spawner().currentWaveID = 9;
    ZorScoreManager::WaveCleared(true, 0, 40.f);
    // The handler holds a reference to the local vector, so it is dropped before the ASSERT below
    // can leave the test early.
    ZorScoreManager::onWaveScoreE.Clear();
    ASSERT_EQ(shown.size(), 1u);
    // Base 450 x speed 0.8 x clean 1.3 x difficulty 6.
    EXPECT_EQ(shown[0].totalBonus, 2808);
    EXPECT_EQ(ZorScoreManager::GetScore(), 2808);
    EXPECT_TRUE(Score().hasWaveScore);
    EXPECT_EQ(Score().lastWaveScore.waveIndex, 10);
}

TEST_F(ZorScoreMatch, CampaignGivesNoWaveScore) {
    Zorvat::ZorMode::campaign = 1;
    BootOn(Zorvat::_GameMode::Classic, 1);
    Spawner().currentWaveID = 2;
    ZorScoreManager::WaveCleared(true, 0, 10.f);
    EXPECT_EQ(ZorScoreManager::GetScore(), 0);
    EXPECT_FALSE(Score().hasWaveScore);
}

// Index 54 is the last scripted Classic wave, so clearing it also settles the final bonus. Later
// boss points are added on top and are not multiplied.
TEST_F(ZorScoreMatch, FinalBonusAfterTheLastScriptedWaveThenBossWaves) {
    BootOn(Zorvat::_GameMode::Classic, 1);
    Tessik::ResourceManager::SetResourceVal({1000});
    Tessik::GameControl::SetGameDuration(90 * 60.f);  // 90 minutes: x0.5
    ZorScoreManager::SetScore(9000);
    Spawner().currentWaveID = 54;
    ZorScoreManager::WaveCleared(true, 5, 100.f);  // wave 55: speed 0, nothing for the wave
    const Zorvat::GameScore& g = Score().gameScore;
    EXPECT_EQ(g.score, 9000);
    EXPECT_EQ(g.worthBonus, 1000);
    EXPECT_FLOAT_EQ(g.speedMul, 0.5f);
    // 0.5 x (9000 score + 1000 worth) = 5000. The total replaces the running score, so normalbonus
    // is the signed change, 5000 - 9000.
    EXPECT_EQ(g.totalScore, 5000);
    EXPECT_EQ(g.goldValue, 1000);
    EXPECT_EQ(ZorScoreManager::GetScore(), 5000);
    EXPECT_EQ(Score().normalbonus, -4000);
    // A second clear at the same wave index (an earlier-called wave) gives no second bonus.
    ZorScoreManager::WaveCleared(true, 5, 100.f);
    EXPECT_EQ(ZorScoreManager::GetScore(), 5000);

    Spawner().currentWaveID = 55;
    ZorScoreManager::CreepKillGainScore(56);
    ZorScoreManager::WaveCleared(true, 0, 1.f);  // boss wave 56: 10500 on Normal
    const Zorvat::GameScore end = ZorScoreManager::GameOver();
    // The score from before the final bonus is still reported, while the boss kill and boss wave
    // are gathered apart from it.
    EXPECT_EQ(end.score, 9000);
    EXPECT_EQ(end.bossBonus, 250 + 10500);
    EXPECT_EQ(end.totalScore, 5000 + 250 + 10500);
}

// The final bonus was never settled here, so GameOver has no scripted score to report and puts all
// the points under bossBonus.
TEST_F(ZorScoreMatch, LostBeforeTheLastWaveReportsTheWholeScoreAsBossBonus) {
    BootOn(Zorvat::_GameMode::Express, 2);
    ZorScoreManager::SetScore(12345);
    const Zorvat::GameScore end = ZorScoreManager::GameOver();
    EXPECT_EQ(end.score, 0);
    EXPECT_EQ(end.bossBonus, 12345);
    EXPECT_EQ(end.totalScore, 12345);
}

}  // namespace
