// The campaign's own waves, and that a campaign match is given them.
#include <gtest/gtest.h>

#include "game/core/ZorCampaign.h"
#include "game/waves/Wave.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::ZorCampaign;

TEST(ZorCampaignWaveTest, EachLevelHasItsCountHPAndBounty) {
    struct Case {
        int level, waveID, count;
        float hp;
        int bounty, mana;
    };
    // In the rows of levels 1 to 3 the bounty is twice waveID + 1: wave 3 gives 8 and wave 14
    // gives 30. Count and HP depend on the level alone, as the two rows of level 1 show.
    const Case cases[] = {
        {1, 0, 10, 30, 2, 1},   // a wave numbered 0 pays a mana point
        {1, 3, 10, 30, 8, 0},
        {2, 5, 15, 40, 12, 1},  // numbered 5: the fifth-wave point
        {3, 14, 15, 50, 30, 0},
        {4, 7, 15, 50, 14, 0},  // any other level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " wave " << c.waveID);
        // The reset comes before the level is set, since the state is static and lasts from one
        // case to the next.
        ZorCampaign::ResetState();
        ZorCampaign::level = c.level;
        const Zorvat::Wave w = ZorCampaign::GetWave(c.waveID);
        EXPECT_EQ(w.waveID, c.waveID);  // not waveID + 1
        // Stops the test here if the list is empty, before the first entry is read.
        ASSERT_EQ(w.subWaveList.size(), 1u);
        const Zorvat::SubWave& s = w.subWaveList[0];
        EXPECT_EQ(s.count, c.count);
        EXPECT_FLOAT_EQ(s.HP, c.hp);
        EXPECT_FLOAT_EQ(s.spd, 4.5f);
        EXPECT_FLOAT_EQ(s.interval, 0.5f);
        EXPECT_EQ(s.value, (std::vector<int>{c.bounty, 0}));
        EXPECT_EQ(w.manaGain, c.mana);
    }
    ZorCampaign::ResetState();
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class CampaignMatchTest : public WaveFixture {};

TEST_F(CampaignMatchTest, ACampaignMatchSpawnsTheCampaignsWaves) {
    BootWaves({.campaignID = 3});
    SpawnManager::Spawn();
    // Checked before the newest wave is taken from the list.
    ASSERT_FALSE(Spawner().waveList.empty());
    const Zorvat::Wave& w = NewestWave();
    EXPECT_EQ(w.waveID, Spawner().currentWaveID);
    // 15 creeps of 50 HP are the values of level 3 in the table above, so the match took its wave
    // from the campaign.
    EXPECT_EQ(w.subWaveList.at(0).count, 15);
    EXPECT_FLOAT_EQ(w.subWaveList.at(0).HP, 50.f);
    Zorvat::ZorCampaign::ResetState();
}

}  // namespace
