// The match settings: defaults, campaign hiding the modifiers, difficulty numbers.
#include <gtest/gtest.h>

#include "game/core/DifficultyTable.h"
#include "game/core/ZorBuildSetting.h"
#include "game/core/ZorMode.h"
#include "game/core/MatchReset.h"

namespace {

using Zorvat::_Difficulty;
using Zorvat::_GameMode;
using Zorvat::ZorBuildSetting;
using Zorvat::ZorMode;

// Checks the match settings, the difficulty table and the build settings. The settings are statics
// that outlive a test, so the fixture resets them before each of its tests, for a known start, and
// again afterwards, so that changes do not leak into later ones. Tests write through setters or
// straight to the fields, then read through getters that weigh a stored flag against the campaign
// state. The table and build-setting tests run without the fixture.
class ZorModeTest : public testing::Test {
  protected:
    void SetUp() override { Zorvat::ResetMatchStatics(); }
    void TearDown() override { Zorvat::ResetMatchStatics(); }
};

TEST_F(ZorModeTest, ProgramStartSettings) {
    EXPECT_EQ(ZorMode::GetDifficulty(), _Difficulty::VeryHard);
    EXPECT_EQ(ZorMode::GetBasicDifficulty(), 3);
    EXPECT_EQ(ZorMode::GetMode(), _GameMode::Classic);
    EXPECT_TRUE(ZorMode::enableOverride);
    EXPECT_FALSE(ZorMode::InCampaign());
    EXPECT_FALSE(ZorMode::InRushMode() || ZorMode::InChaosMode() || ZorMode::InRandomMode() ||
                 ZorMode::InDevMode());
    EXPECT_TRUE(ZorMode::allowElementTower && ZorMode::allowPeriodicTower &&
                ZorMode::allowCombineTower);
}

TEST_F(ZorModeTest, ACampaignHidesEveryModifierButNotTheMode) {
    ZorMode::SetRushMode(true);
    ZorMode::SetChaosMode(true);
    ZorMode::SetRandomMode(true);
    ZorMode::SetDevMode(true);
    ZorMode::SetMode(1);
    EXPECT_TRUE(ZorMode::InRushMode() && ZorMode::InChaosMode() && ZorMode::InRandomMode() &&
                ZorMode::InDevMode());

    ZorMode::campaign = 2;
    EXPECT_TRUE(ZorMode::InCampaign());
    EXPECT_FALSE(ZorMode::InRushMode());
    EXPECT_FALSE(ZorMode::InChaosMode());
    EXPECT_FALSE(ZorMode::InRandomMode());
    EXPECT_FALSE(ZorMode::InDevMode());
    EXPECT_TRUE(ZorMode::InExpressMode());
    // The stored flag is still true although InRandomMode has just returned false. That is what
    // lets the modifier return after EndCampaign without being set again.
    EXPECT_TRUE(ZorMode::randomMode);

    ZorMode::EndCampaign();
    EXPECT_EQ(ZorMode::campaign, -1);
    EXPECT_TRUE(ZorMode::InRandomMode());
}

TEST_F(ZorModeTest, CampaignZeroIsNoCampaign) {
    // Neither 0 nor the -1 left by EndCampaign counts as a campaign, so a comparison with -1 alone
    // would fail here.
    ZorMode::campaign = 0;
    ZorMode::SetChaosMode(true);
    EXPECT_FALSE(ZorMode::InCampaign());
    EXPECT_TRUE(ZorMode::InChaosMode());
}

TEST_F(ZorModeTest, AchievementDifficultyNumbers) {
    // The number is not derived evenly from the index: 1 gives 2, but 2 gives 4 and 4 gives 8.
    const int expected[] = {1, 2, 4, 6, 8};
    for (int d = 0; d < 5; ++d) {
        ZorMode::SetDifficulty(d);
        EXPECT_EQ(ZorMode::GetAchievementDifficulty(), expected[d]);
        EXPECT_EQ(ZorMode::GetDifficultyNumber(static_cast<_Difficulty>(d)), expected[d]);
    }
    // One step outside either end gives 0, not the nearest difficulty's number.
    EXPECT_EQ(ZorMode::GetDifficultyNumber(static_cast<_Difficulty>(5)), 0);
    EXPECT_EQ(ZorMode::GetDifficultyNumber(static_cast<_Difficulty>(-1)), 0);
}

TEST(DifficultyTableTest, RowsMatchTheirDifficultyAndLabel) {
    const char* labels[] = {"Easy", "Normal", "Hard", "Very Hard", "Insane"};
    for (int d = 0; d < 5; ++d) {
        const Zorvat::DifficultyInfo* info = Zorvat::FindDifficultyInfo(d);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(static_cast<int>(info->difficulty), d);
        EXPECT_EQ(info->label, labels[d]);
    }
    EXPECT_EQ(Zorvat::FindDifficultyInfo(5), nullptr);
    EXPECT_EQ(Zorvat::FindDifficultyInfo(-1), nullptr);
    EXPECT_EQ(Zorvat::FindDifficultyInfo(3)->description,
              "Creeps have 160% HP, grant 120% Bounty; 4x Score");
}

TEST(ZorBuildSettingTest, ShipsAsAReleaseOfItsVersionAndResets) {
    EXPECT_EQ(ZorBuildSetting::GetVersion(), "1.9.8.1");
    EXPECT_FALSE(ZorBuildSetting::IsDevelopmentBuild());
    EXPECT_FALSE(ZorBuildSetting::GetLeaderboardHost().empty());
    EXPECT_FALSE(ZorBuildSetting::GetWebPageAddress().empty());
    ZorBuildSetting::developmentBuild = true;
    ZorBuildSetting::leaderboardHost = "127.0.0.1:8080";
    EXPECT_TRUE(ZorBuildSetting::IsDevelopmentBuild());
    EXPECT_EQ(ZorBuildSetting::GetLeaderboardHost(), "127.0.0.1:8080");
    // No fixture cleans up after this test, so this call also undoes the two writes above for
    // whatever runs next.
    ZorBuildSetting::ResetState();
    EXPECT_FALSE(ZorBuildSetting::IsDevelopmentBuild());
    EXPECT_EQ(ZorBuildSetting::GetLeaderboardHost(), ZorBuildSetting::kLeaderboardHost);
}

}  // namespace
