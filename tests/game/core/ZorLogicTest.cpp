// Element progression: gaining levels, random draws, upgrades and element options.
#include <gtest/gtest.h>

#include <set>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/core/MatchReset.h"

namespace {

using Zorvat::_GameMode;
using Zorvat::ZorLogic;
using Zorvat::ZorMode;

// The element levels, the mode and the subscribers are static, so they are reset on both sides of
// each test: before, against what other suites left, and after, so that no handler holding a
// reference to a test's local variables stays subscribed.
class ZorLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        Zorvat::ResetMatchStatics();
        engine::Log::Clear();
    }
    void TearDown() override { Zorvat::ResetMatchStatics(); }
    static void Levels(std::array<int, 6> levels) { ZorLogic::playerElementList = levels; }
};

// Both calls raise the level by one and fire the event, so two calls leave element 2 at level 2
// and the subscriber sees it twice.
TEST_F(ZorLogicTest, GainElementRaisesOneLevelAndTellsSubscribers) {
    std::vector<int> gained;
    ZorLogic::onGainElementE.Subscribe([&](int zor) { gained.push_back(zor); });
    ZorLogic::GainElement(2);
    ZorLogic::UnlockElement(2);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(2), 2);
    EXPECT_EQ(gained, (std::vector<int>{2, 2}));
    ASSERT_EQ(engine::Log::Lines().size(), 2u);
    EXPECT_EQ(engine::Log::Lines()[0].text, "GainElement");
}

// Level 3 is the top. A refused gain changes no level and raises no event, whether the element is
// already full or the number is outside 0..5.
TEST_F(ZorLogicTest, GainElementIgnoresNoElementAndTheTopLevel) {
    Levels({3, 0, 0, 0, 0, 0});
    int raised = 0;
    ZorLogic::onGainElementE.Subscribe([&](int) { ++raised; });
    ZorLogic::GainElement(-1);
    ZorLogic::GainElement(0);
    // Past Darkness there is no element; nothing is written out of place.
    ZorLogic::GainElement(6);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ZorLogic::playerElementList, (std::array<int, 6>{3, 0, 0, 0, 0, 0}));
}

// Reads and writes are both checked against the range 0..5, so an index on either side is dropped
// on writing and reads as 0.
TEST_F(ZorLogicTest, ProgressOutsideTheSixElementsReadsZeroAndIsNotStored) {
    ZorLogic::SetPlayerElementProgress(4, 2);
    ZorLogic::SetPlayerElementProgress(6, 2);
    ZorLogic::SetPlayerElementProgress(-1, 2);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(4), 2);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(6), 0);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(-1), 0);
    EXPECT_EQ(ZorLogic::playerElementList, (std::array<int, 6>{0, 0, 0, 0, 2, 0}));
}

// Every element the draw can give over many seeds.
std::set<int> Drawable(int waveIndex) {
    // The seeds are fixed, so the set is the same on each run. With 200 draws from at most six
    // elements, one that can be drawn is practically certain to appear. The set holds -1 when a
    // draw finds nothing.
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(ZorLogic::GetRandomElementEssence(waveIndex));
    }
    return seen;
}

TEST_F(ZorLogicTest, RandomDrawIsCappedByTheWave) {
    struct Case {
        _GameMode mode;
        int waveIndex;
        std::array<int, 6> levels;
        std::set<int> drawable;
    };
    // The index counts from 0, so index 14 is wave 15. An element can be drawn while its level is
    // below the cap: at Classic index 14 the cap is 2, so levels {1, 2, 1, 1, 3, 1} leave elements
    // 0, 2, 3 and 5.
    const Case cases[] = {
        // Classic: cap 1 below wave 15, 2 up to wave 29, 3 from wave 30.
        {_GameMode::Classic, 13, {1, 1, 1, 1, 1, 1}, {-1}},
        {_GameMode::Classic, 13, {1, 0, 1, 0, 1, 1}, {1, 3}},
        {_GameMode::Classic, 14, {1, 2, 1, 1, 3, 1}, {0, 2, 3, 5}},
        {_GameMode::Classic, 28, {2, 2, 2, 2, 2, 1}, {5}},
        {_GameMode::Classic, 29, {2, 2, 3, 3, 3, 3}, {0, 1}},
        {_GameMode::Classic, 60, {3, 3, 3, 3, 3, 3}, {-1}},
        // Express: cap 1 below wave 6, 2 up to wave 14, 3 from wave 15.
        {_GameMode::Express, 4, {1, 1, 1, 1, 1, 0}, {5}},
        {_GameMode::Express, 5, {1, 1, 1, 1, 1, 2}, {0, 1, 2, 3, 4}},
        {_GameMode::Express, 13, {2, 2, 2, 2, 2, 2}, {-1}},
        {_GameMode::Express, 14, {2, 3, 2, 3, 3, 3}, {0, 2}},
        // Before the first wave.
        {_GameMode::Classic, -1, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " index " << c.waveIndex);
        // The mode decides which wave limits apply, so it is set before drawing.
        ZorMode::mode = c.mode;
        Levels(c.levels);
        EXPECT_EQ(Drawable(c.waveIndex), c.drawable);
    }
}

// Towers name their elements 1 to 6 while the level array starts at 0, so element 2 reads the
// second entry.
TEST_F(ZorLogicTest, UpgradeRules) {
    struct Case {
        int lvl;
        std::vector<int> elements;
        std::array<int, 6> levels;
        bool upgradable;
    };
    // For two elements both levels must be above the tower's: a level 1 tower needs 2 and 2, a
    // level 2 tower needs 3 and 3, and level 3 is the end. Three elements each need level 2 or
    // more. A single element at level 3 lifts the limit, which is why a level 3 tower can still go
    // up once.
    const Case cases[] = {
        {1, {}, {3, 3, 3, 3, 3, 3}, false},
        // Single: below the element's level, or any level up to 3 once the element is at 3.
        {1, {1}, {2, 0, 0, 0, 0, 0}, true},
        {2, {1}, {2, 0, 0, 0, 0, 0}, false},
        {3, {1}, {3, 0, 0, 0, 0, 0}, true},
        {4, {1}, {3, 0, 0, 0, 0, 0}, false},
        {1, {6}, {0, 0, 0, 0, 0, 1}, false},
        // Dual: Fire+Nature at level 2.
        {2, {2, 3}, {0, 3, 2, 0, 0, 0}, false},
        {2, {2, 3}, {0, 3, 3, 0, 0, 0}, true},
        {1, {2, 3}, {0, 2, 2, 0, 0, 0}, true},
        {1, {2, 3}, {0, 3, 1, 0, 0, 0}, false},
        {3, {2, 3}, {0, 3, 3, 0, 0, 0}, false},
        // Triple: only from level 1.
        {1, {1, 2, 3}, {2, 2, 2, 0, 0, 0}, true},
        {1, {1, 2, 3}, {2, 1, 2, 0, 0, 0}, false},
        {1, {1, 2, 3}, {3, 3, 3, 0, 0, 0}, true},
        {2, {1, 2, 3}, {3, 3, 3, 0, 0, 0}, false},
        // Periodic and other lengths never.
        {1, {1, 2, 3, 4, 5, 6}, {3, 3, 3, 3, 3, 3}, false},
        // An element number outside 1..6 counts as not owned.
        {1, {7}, {3, 3, 3, 3, 3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.lvl << ", " << c.elements.size() << " elements");
        Levels(c.levels);
        EXPECT_EQ(ZorLogic::IsUpgradable(c.lvl, c.elements), c.upgradable);
    }
}

TEST_F(ZorLogicTest, ElementOptionsAreOwnedElementsNotInTheTower) {
    Levels({1, 2, 1, 0, 0, 3});
    // The levels own elements 1, 2, 3 and 6; taking out the tower's 2 and 3 leaves 1 and 6. The
    // numbers returned count from 1, like those passed in.
    EXPECT_EQ(ZorLogic::GetElementOption({2, 3}), (std::vector<int>{1, 6}));
    EXPECT_EQ(ZorLogic::GetElementOption({}), (std::vector<int>{1, 2, 3, 6}));
    Levels({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ZorLogic::GetElementOption({}).empty());
}

TEST_F(ZorLogicTest, TowerTypeOfAnElementSetSortsTheList) {
    using Assets::TowerDefinitions::_TowerType;
    struct Case {
        std::vector<int> elements;
        _TowerType type;
        std::vector<int> sorted;
    };
    // Arrow doubles as the answer for a set that matches no other type: a repeated element, an
    // empty list or four elements. The list is sorted in these cases as well.
    const Case cases[] = {
        {{3, 2}, _TowerType::Flame, {2, 3}},
        {{1, 1}, _TowerType::Arrow, {1, 1}},
        {{}, _TowerType::Arrow, {}},
        {{6}, _TowerType::Darkness, {6}},
        {{6, 5, 4}, _TowerType::Laser, {4, 5, 6}},
        {{6, 1, 5, 2, 4, 3}, _TowerType::Periodic, {1, 2, 3, 4, 5, 6}},
        {{1, 2, 3, 4}, _TowerType::Arrow, {1, 2, 3, 4}},
    };
    // Each case is copied because GetTowerType sorts the list it is given in place and the table
    // is const.
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements.size() << " elements");
        EXPECT_EQ(ZorLogic::GetTowerType(c.elements), c.type);
        EXPECT_EQ(c.elements, c.sorted);
    }
}

}  // namespace
