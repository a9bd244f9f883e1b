// Match start: starting gold and free picks of each mode, development mode and the campaign.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"
#include "game/core/MatchReset.h"

namespace {

using Tessik::GameControl;
using Tessik::ResourceManager;
using Zorvat::_GameMode;
using Zorvat::ZorCampaign;
using Zorvat::ZorLogic;
using Zorvat::ZorMode;

// Runs the match start without a scene: the two singletons that it writes to are plain members of
// the fixture.
class ZorModeInitTest : public testing::Test {
  protected:
    void SetUp() override {
        Zorvat::ResetMatchStatics();
        engine::Log::Clear();
        engine::Random::InitState(11);
        // Assigned after the reset, which clears the static state. TearDown resets again while
        // both members still exist, so no static pointer outlives them.
        GameControl::instance = &control;
        ResourceManager::instance = &ledger;
    }
    void TearDown() override { Zorvat::ResetMatchStatics(); }
    int Gold() const { return ledger.rscList[0].value; }
    // Counts the elements at exactly this level, not at this level or above, so the counts over
    // all levels add up to 6.
    static int OwnedAt(int level) {
        return static_cast<int>(std::count(ZorLogic::playerElementList.begin(),
                                           ZorLogic::playerElementList.end(), level));
    }

    GameControl control;
    ResourceManager ledger;
};

TEST_F(ZorModeInitTest, SceneOverrideSetsModeGoldAndPicks) {
    struct Case {
        int overrideMode;
        _GameMode mode;
        bool devMode;
        int gold, startMana, mana, elementLevel;
    };
    // Overrides 0 and 1 choose the mode, and 2 and 3 choose the same modes with development mode
    // on. The last column is the level that all six elements must have afterwards.
    const Case cases[] = {
        {0, _GameMode::Classic, false, 250, 1, 0, 0},
        {1, _GameMode::Express, false, 600, 2, 0, 0},
        // Development mode leaves the start picks alone: everything is owned already.
        {2, _GameMode::Classic, true, 99999, 0, 99, 3},
        {3, _GameMode::Express, true, 99999, 0, 99, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrideMode);
        // Cleared each round because development mode does not write it: otherwise the 2 picks of
        // the Express row would still be there in the row after it.
        control.startMana = 0;
        ZorLogic::Init(c.overrideMode);
        EXPECT_EQ(ZorMode::mode, c.mode);
        EXPECT_EQ(ZorMode::devMode, c.devMode);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(GameControl::GetStartMana(), c.startMana);
        EXPECT_EQ(GameControl::GetMana(), c.mana);
        EXPECT_EQ(OwnedAt(c.elementLevel), 6);
        EXPECT_EQ(ZorLogic::essence, 2);
    }
}

TEST_F(ZorModeInitTest, FrontEndChoiceWinsOverTheScene) {
    // With the override off, the 2 passed to Init, which would mean Classic in development mode,
    // is ignored and the Express chosen through SetMode stays.
    ZorMode::enableOverride = false;
    ZorMode::SetMode(1);
    ZorLogic::Init(2);
    EXPECT_EQ(ZorMode::mode, _GameMode::Express);
    EXPECT_FALSE(ZorMode::devMode);
    EXPECT_EQ(Gold(), 600);
    EXPECT_EQ(GameControl::GetStartMana(), 2);

    // An override outside 0..3 changes nothing either.
    ZorMode::enableOverride = true;
    ZorMode::SetMode(0);
    ZorLogic::Init(7);
    EXPECT_EQ(ZorMode::mode, _GameMode::Classic);
    EXPECT_EQ(Gold(), 250);
}

TEST_F(ZorModeInitTest, InitClearsTheLastMatch) {
    // Leaves traces of an earlier match in the levels, the level-up flag and the tower
    // permissions, so that the checks prove Init writes them rather than finding defaults.
    ZorLogic::playerElementList = {3, 2, 1, 0, 0, 1};
    ZorLogic::HasLeveledUp = true;
    ZorMode::allowPeriodicTower = false;
    ZorMode::allowCombineTower = false;
    ZorLogic::Init(0);
    EXPECT_EQ(OwnedAt(0), 6);
    EXPECT_FALSE(ZorLogic::HasLeveledUp);
    EXPECT_TRUE(ZorMode::allowElementTower && ZorMode::allowPeriodicTower &&
                ZorMode::allowCombineTower);
}

TEST_F(ZorModeInitTest, CampaignLevelsSetTheirOwnStart) {
    struct Case {
        int level;
        int gold;
        int elementsAtOne;
        bool element, periodic, combine;
    };
    const Case cases[] = {
        {1, 150, 0, false, false, false},
        {2, 300, 1, true, false, false},
        {3, 500, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Modifiers and development mode do not reach a campaign.
        ZorMode::devMode = true;
        ZorMode::campaign = c.level;
        // Start values other than 0 show that the campaign start really sets both to 0.
        control.startMana = 5;
        control.mana = 5;
        engine::Log::Clear();
        // The 2 asks for development mode through the scene as well, and the campaign still wins
        // over it.
        ZorLogic::Init(2);
        EXPECT_EQ(ZorCampaign::level, c.level);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(GameControl::GetStartMana(), 0);
        EXPECT_EQ(GameControl::GetMana(), 0);
        EXPECT_EQ(OwnedAt(1), c.elementsAtOne);
        // Together with the line before, this accounts for all six elements, so none can be above
        // level 1.
        EXPECT_EQ(OwnedAt(0), 6 - c.elementsAtOne);
        EXPECT_EQ(ZorMode::allowElementTower, c.element);
        EXPECT_EQ(ZorMode::allowPeriodicTower, c.periodic);
        EXPECT_EQ(ZorMode::allowCombineTower, c.combine);
        ASSERT_NE(ZorCampaign::mode, nullptr);
        // The campaign's mode has a start value of its own, 1, while the match was given 0 picks:
        // the two are separate.
        EXPECT_EQ(ZorCampaign::mode->GetStartMana(), 1);
        EXPECT_EQ(ZorMode::campaign, c.level);
        ASSERT_FALSE(engine::Log::Lines().empty());
        EXPECT_EQ(engine::Log::Lines().front().text, "campaign");
    }
}

TEST_F(ZorModeInitTest, CampaignEndsAtItsLastWave) {
    struct Case {
        int level, startWave, lastIndex;
    };
    // Each level is checked on both sides of its end: index 3 of level 1 is not the end and index
    // 4 is. Level 2 starts at index 4, where level 1 stops.
    for (const Case& c : {Case{1, 0, 4}, Case{2, 4, 9}, Case{3, 0, 14}}) {
        SCOPED_TRACE(c.level);
        ZorCampaign::level = c.level;
        EXPECT_EQ(ZorCampaign::GetStartingWaveID(), c.startWave);
        EXPECT_FALSE(ZorCampaign::IsAllWaveCleared(c.lastIndex - 1));
        EXPECT_TRUE(ZorCampaign::IsAllWaveCleared(c.lastIndex));
    }
    ZorCampaign::level = 4;
    // A level without an end of its own is never reported as cleared, even at index 100.
    EXPECT_FALSE(ZorCampaign::IsAllWaveCleared(100));
}

// A negative index stands for the spawn manager's current wave. Level 2 ends at index 9, so a
// current wave of 8 is not yet the end and 9 is.
TEST_F(ZorModeInitTest, CampaignAsksTheSpawnManagerForANegativeIndex) {
    Zorvat::SpawnManager spawner;
    Zorvat::SpawnManager::instance = &spawner;
    ZorCampaign::level = 2;
    spawner.currentWaveID = 8;
    EXPECT_FALSE(ZorCampaign::IsAllWaveCleared(-1));
    spawner.currentWaveID = 9;
    EXPECT_TRUE(ZorCampaign::IsAllWaveCleared(-1));
    // The spawner is a local variable, so the static pointer is cleared before it goes out of
    // scope.
    Zorvat::SpawnManager::instance = nullptr;
}

TEST_F(ZorModeInitTest, RandomPicksSpendEveryStartPick) {
    ZorLogic::Init(1);
    ASSERT_EQ(GameControl::GetStartMana(), 2);
    int gained = 0;
    // Subscribed after Init, so only the random picks are counted.
    ZorLogic::onGainElementE.Subscribe([&](int) { ++gained; });
    ZorMode::GetRandomPicks(-1);
    EXPECT_EQ(gained, 2);
    // At the start of a match an element is drawn only while it is at 0, so the two picks land on
    // different elements instead of raising one to level 2.
    EXPECT_EQ(OwnedAt(1), 2);
    EXPECT_EQ(GameControl::GetStartMana(), 0);

    // Starting again clears the levels, so the single Classic pick is the only element at level 1.
    ZorLogic::Init(0);
    ZorMode::GetRandomPicks(-1);
    EXPECT_EQ(OwnedAt(1), 1);
    EXPECT_EQ(GameControl::GetStartMana(), 0);
}

TEST_F(ZorModeInitTest, RandomPicksGainNothingWhenNothingMayBeDrawn) {
    ZorLogic::Init(1);
    // Filled after Init, which sets the levels to 0. With each element at the early cap of 1, a
    // draw finds nothing.
    ZorLogic::playerElementList.fill(1);
    ZorMode::GetRandomPicks(0);
    EXPECT_EQ(OwnedAt(1), 6);
    // The picks are used up even though they gained nothing, so the spending ends instead of
    // waiting for a successful draw.
    EXPECT_EQ(GameControl::GetStartMana(), 0);
}

}  // namespace
