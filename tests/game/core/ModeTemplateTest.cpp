// The Classic and Express templates: per-wave tables, HP curve, bounty, mana and pauses.
#include <gtest/gtest.h>

#include <map>

#include "engine/log/Log.h"
#include "game/core/ModeTemplate.h"
#include "game/waves/Wave.h"

namespace {

using Assets::GameModes::GameConfiguration;
using Assets::GameModes::IModeTemplate;
using Assets::GameModes::kClassicMode;
using Assets::GameModes::kExpressMode;
using Assets::GameModes::ModeTemplate;
using Zorvat::_ZorCreepSpecial;

// Builds a complete configuration by passing it through the five setup steps in turn, each taking
// the configuration and returning the changed one. The difficulty goes in first because the
// multipliers checked below depend on it and no step receives it separately.
GameConfiguration Filled(const IModeTemplate& t, int difficulty) {
    GameConfiguration config;
    config.difficulty = difficulty;
    config = t.SetupMultiplier(config);
    config = t.SetupHPList(config);
    config = t.SetupUnitList(config);
    config = t.SetupAbility(config);
    return t.SetupRemainingValues(config);
}

// Tallies how often each value occurs. A missing key starts at 0 in the map, so the first sighting
// makes it 1, and a value that never occurs gets no entry. Comparing the result with a whole map
// therefore also fails on a value nobody expected.
template <typename T>
std::map<T, int> Counts(const std::vector<T>& list) {
    std::map<T, int> counts;
    for (const T& v : list) ++counts[v];
    return counts;
}

// Checks the tables by their size, by the tally of their values and by their end rows, so a
// reordering in the middle of a table would pass while a lost or swapped value would not.
TEST(ModeTemplateTest, ClassicListsHoldTheDesignedMix) {
    const GameConfiguration config = Filled(ModeTemplate::Classic(), 1);
    ASSERT_EQ(config.creepList.size(), 55u);
    ASSERT_EQ(config.creepAbilityList.size(), 55u);
    // The list stays empty although the HP step has run; the curve is read through GetWaveHp,
    // which a later test covers.
    EXPECT_TRUE(config.hpList.empty());
    // The bound is larger than the 55 scripted rows, so an index below it is not necessarily a
    // valid index into the lists. In Express the two numbers are both 30.
    EXPECT_EQ(config.upperBound, 60);
    // 7 composite rows (-1) and 8 for each of the six elements make 7 + 6 * 8 = 55. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((Counts(config.creepList)),
              (std::map<int, int>{{-1, 7}, {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}}));
    using enum _ZorCreepSpecial;
    // 6 plain waves and 7 of each of the seven abilities: 6 + 7 * 7 = 55, the length asserted
    // above.
    EXPECT_EQ((Counts(config.creepAbilityList)), (std::map<_ZorCreepSpecial, int>{{None, 6},
                                                                                  {Healing, 7},
                                                                                  {Fast, 7},
                                                                                  {Undead, 7},
                                                                                  {Regen, 7},
                                                                                  {Mechanical, 7},
                                                                                  {Avenger, 7},
                                                                                  {TimeLapse, 7}}));
    // First and last rows as printed.
    EXPECT_EQ(config.creepList.front(), 3);
    EXPECT_EQ(config.creepAbilityList.front(), None);
    EXPECT_EQ(config.creepList.back(), -1);
    EXPECT_EQ(config.creepAbilityList.back(), Healing);
}

TEST(ModeTemplateTest, ExpressListsHoldTheDesignedMix) {
    const GameConfiguration config = Filled(ModeTemplate::Express(), 1);
    ASSERT_EQ(config.creepList.size(), 30u);
    ASSERT_EQ(config.creepAbilityList.size(), 30u);
    EXPECT_TRUE(config.hpList.empty());
    EXPECT_EQ(config.upperBound, 30);
    // 6 composite rows and 4 for each of the six elements: 6 + 6 * 4 = 30.
    EXPECT_EQ((Counts(config.creepList)),
              (std::map<int, int>{{-1, 6}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}));
    using enum _ZorCreepSpecial;
    // 2 + 4 * 7 = 30. Mechanical, Avenger and TimeLapse have no entry here, so the comparison
    // fails if one of them turns up in an Express wave.
    EXPECT_EQ((Counts(config.creepAbilityList)),
              (std::map<_ZorCreepSpecial, int>{
                  {None, 2}, {Healing, 7}, {Fast, 7}, {Undead, 7}, {Regen, 7}}));
    // Index 2 is the third wave. The wave dump test expects the same row under the name "Light".
    EXPECT_EQ(config.creepList[2], 4);
    EXPECT_EQ(config.creepAbilityList[2], Undead);
    EXPECT_EQ(config.creepList.back(), -1);
    EXPECT_EQ(config.creepAbilityList.back(), Healing);
}

TEST(ModeTemplateTest, MultipliersFollowDifficultyAndStayZeroOutsideIt) {
    struct Case {
        int difficulty;
        float hp, classicBase, expressBase;
    };
    // From one difficulty to the next the bounty base grows by 0.002 in Classic and by 0.003 in
    // Express, while the HP multiplier is shared by both modes. The rows for 5 and -1 lie just
    // outside the valid range 0..4 and must leave every multiplier at 0.
    const Case cases[] = {{0, 0.6f, 1.091f, 1.156f}, {1, 1.0f, 1.093f, 1.159f},
                          {2, 1.3f, 1.095f, 1.162f}, {3, 1.6f, 1.097f, 1.165f},
                          {4, 2.0f, 1.099f, 1.168f}, {5, 0.0f, 0.0f, 0.0f},
                          {-1, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const GameConfiguration classic = Filled(ModeTemplate::Classic(), c.difficulty);
        const GameConfiguration express = Filled(ModeTemplate::Express(), c.difficulty);
        // Exact equality is meant: the multipliers are expected to be these very float constants,
        // not the result of a calculation that could be off in the last digit.
        EXPECT_EQ(classic.hpMultiplier, c.hp);
        EXPECT_EQ(classic.bountyMultiplier, c.classicBase);
        EXPECT_EQ(express.hpMultiplier, c.hp);
        EXPECT_EQ(express.bountyMultiplier, c.expressBase);
    }
}

// GetWaveHp takes the index from 0, so 54 and 29 are the last scripted waves of the two modes.
TEST(ModeTemplateTest, WaveHpCurves) {
    const ModeTemplate classic = ModeTemplate::Classic();
    const ModeTemplate express = ModeTemplate::Express();
    EXPECT_EQ(classic.GetWaveHp(0), 100.0f);
    EXPECT_FLOAT_EQ(classic.GetWaveHp(1), 116.3f);
    EXPECT_EQ(classic.GetWaveHp(54), 347780.0f);
    EXPECT_EQ(express.GetWaveHp(0), 200.0f);
    EXPECT_FLOAT_EQ(express.GetWaveHp(1), 259.0f);
    // Near 360457 neighbouring floats are 1/32 apart, and EXPECT_FLOAT_EQ would allow only four
    // such steps. The wider tolerance of 1 leaves room for the rounding of a large power.
    EXPECT_NEAR(express.GetWaveHp(29), 360457.0f, 1.0f);
}

// CalculateBounty takes the wave number from 1, unlike GetWaveHp with its index from 0. The
// expected values agree with the base raised to number + 5 in Classic and number + 10 in Express:
// 1.093^6 is about 1.70 and rounds to 2, and 1.159^11 is about 5.07 and rounds to 5.
TEST(ModeTemplateTest, BountiesAtTheEndsOfEachMode) {
    const ModeTemplate classic = ModeTemplate::Classic();
    const ModeTemplate express = ModeTemplate::Express();
    EXPECT_EQ(classic.CalculateBounty(1.093f, 1), 2);
    EXPECT_EQ(classic.CalculateBounty(1.093f, 55), 208);
    EXPECT_EQ(classic.CalculateBounty(1.091f, 55), 186);
    // Wave 60 is past the 55 scripted rows but within the upper bound, and the bounty formula
    // still holds there: 1.099^65 is about 462.
    EXPECT_EQ(classic.CalculateBounty(1.099f, 60), 462);
    EXPECT_EQ(express.CalculateBounty(1.159f, 1), 5);
    EXPECT_EQ(express.CalculateBounty(1.159f, 30), 366);
    EXPECT_EQ(express.CalculateBounty(1.156f, 30), 330);
}

// Wave numbers -4 and -9 cancel the offsets of 5 and 10 in the exponent. The halves are exact in
// binary, so they are true ties when they reach the rounding.
TEST(ModeTemplateTest, BountyRoundsHalvesToEven) {
    const ModeTemplate classic = ModeTemplate::Classic();
    const ModeTemplate express = ModeTemplate::Express();
    // An exponent of 1 makes the multiplier itself the bounty before rounding.
    EXPECT_EQ(classic.CalculateBounty(0.5f, -4), 0);
    EXPECT_EQ(classic.CalculateBounty(1.5f, -4), 2);
    // This is a case that tells the rules apart: rounding halves away from zero would give 3,
    // while 1.5 gives 2 under both rules.
    EXPECT_EQ(classic.CalculateBounty(2.5f, -4), 2);
    EXPECT_EQ(express.CalculateBounty(3.5f, -9), 4);
    EXPECT_EQ(express.CalculateBounty(2.5f, -9), 2);
}

TEST(ModeTemplateTest, ClassicDelaysAtTheirBoundaries) {
    const ModeTemplate classic = ModeTemplate::Classic();
    struct Case {
        int waveId;
        // Indexed by difficulty, 0 to 4.
        int seconds[5];
    };
    // Each band is tested at an edge, next to the fixed rows that interrupt it. Inside a band the
    // pause drops by 2 seconds per difficulty: 10 - 2 * d at index 9, 14 - 2 * d at index 54.
    // Indices 0, 10, 30 and 45 give 30 seconds, 55 gives 60, and from 56 on it is 1, whatever the
    // difficulty.
    const Case cases[] = {
        {0, {30, 30, 30, 30, 30}}, {9, {10, 8, 6, 4, 2}},    {10, {30, 30, 30, 30, 30}},
        {11, {11, 9, 7, 5, 3}},    {29, {11, 9, 7, 5, 3}},   {30, {30, 30, 30, 30, 30}},
        {31, {12, 10, 8, 6, 4}},   {44, {12, 10, 8, 6, 4}},  {45, {30, 30, 30, 30, 30}},
        {46, {14, 12, 10, 8, 6}},  {54, {14, 12, 10, 8, 6}}, {55, {60, 60, 60, 60, 60}},
        {56, {1, 1, 1, 1, 1}},     {200, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        for (int d = 0; d < 5; ++d) {
            SCOPED_TRACE(testing::Message() << "wave " << c.waveId << " difficulty " << d);
            EXPECT_EQ(classic.GetDelay(c.waveId, d), c.seconds[d]);
        }
}

// The fixed rows do not look at the difficulty, so they answer for an unknown one too. In a band
// an unknown difficulty matches nothing and the pause is 0.
TEST(ModeTemplateTest, ClassicUnknownDifficultyKeepsOnlyTheFixedRows) {
    const ModeTemplate classic = ModeTemplate::Classic();
    EXPECT_EQ(classic.GetDelay(56, 7), 1);
    EXPECT_EQ(classic.GetDelay(55, -1), 60);
    // Index 20 is one more fixed row of 30 seconds, inside the band that runs from 11 to 29.
    EXPECT_EQ(classic.GetDelay(20, 5), 30);
    EXPECT_EQ(classic.GetDelay(9, 5), 0);
    EXPECT_EQ(classic.GetDelay(54, -1), 0);
}

TEST(ModeTemplateTest, ExpressDelaysAtTheirBoundaries) {
    const ModeTemplate express = ModeTemplate::Express();
    struct Case {
        int waveId;
        int seconds[5];
    };
    // Express has no fixed rows: the bands 0..4, 5..14, 15..24 and 25..29 follow each other
    // directly, and from index 30, past the last wave, the pause is 0.
    const Case cases[] = {
        {0, {10, 8, 6, 4, 2}},    {4, {10, 8, 6, 4, 2}},    {5, {11, 9, 7, 5, 3}},
        {14, {11, 9, 7, 5, 3}},   {15, {12, 10, 8, 6, 4}},  {24, {12, 10, 8, 6, 4}},
        {25, {14, 12, 10, 8, 6}}, {29, {14, 12, 10, 8, 6}}, {30, {0, 0, 0, 0, 0}},
        {55, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        for (int d = 0; d < 5; ++d) {
            SCOPED_TRACE(testing::Message() << "wave " << c.waveId << " difficulty " << d);
            EXPECT_EQ(express.GetDelay(c.waveId, d), c.seconds[d]);
        }
    EXPECT_EQ(express.GetDelay(10, 5), 0);
}

TEST(ModeTemplateTest, ClassicManaEveryFifthWaveUpToFifty) {
    const ModeTemplate classic = ModeTemplate::Classic();
    int total = 0;
    // Nothing is carried in, so each call returns just the point of that wave. The multiples of 5
    // from 5 to 50 give the 10; waves 55 and 60 add nothing.
    for (int number = 1; number <= 60; ++number) total += classic.GetManaGain(number, 0);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(classic.GetManaGain(50, 0), 1);
    EXPECT_EQ(classic.GetManaGain(55, 0), 0);
    EXPECT_EQ(classic.GetManaGain(49, 0), 0);
    // The point is added to what the wave already carries; campaign waves numbered 0 pay too.
    EXPECT_EQ(classic.GetManaGain(5, 2), 3);
    EXPECT_EQ(classic.GetManaGain(0, 0), 1);
    EXPECT_EQ(classic.GetStartMana(), 1);
}

TEST(ModeTemplateTest, ExpressManaEveryThirdWaveBelowThirty) {
    const ModeTemplate express = ModeTemplate::Express();
    // The log is shared by the whole program. It is emptied first so that the front line checked
    // at the end comes from this test.
    engine::Log::Clear();
    int total = 0;
    for (int number = 1; number <= 30; ++number) total += express.GetManaGain(number, 0);
    // Waves 3, 6, up to 27 pay one point each, which makes 9. Wave 30 is a multiple of 3 but lies
    // at the limit and pays none.
    EXPECT_EQ(total, 9);
    EXPECT_EQ(express.GetManaGain(30, 0), 0);
    // The point replaces what the wave carried.
    EXPECT_EQ(express.GetManaGain(27, 4), 1);
    // 28 is no multiple of 3, so the carried amount comes back unchanged.
    EXPECT_EQ(express.GetManaGain(28, 4), 4);
    EXPECT_EQ(express.GetStartMana(), 2);
    ASSERT_FALSE(engine::Log::Lines().empty());
    // Wave 3 is the first to pay, and waves 1 and 2 wrote no line before it. The two spaces are
    // part of the text.
    EXPECT_EQ(engine::Log::Lines().front().text, "SetMana  3");
}

// SetMana applies the rule of GetManaGain with waveID as the wave number and the wave's own
// manaGain as the carried amount, then returns a changed copy.
TEST(ModeTemplateTest, SetManaOnAWaveTouchesOnlyItsMana) {
    Zorvat::Wave wave(10, Zorvat::SubWave{});
    wave.manaGain = 2;
    wave.scoreGain = 300;
    wave.rscGainList = {7, 0};
    const Zorvat::Wave classic = ModeTemplate::Classic().SetMana(wave);
    // Wave 10 is a multiple of 5, so Classic adds its point: 2 + 1 = 3.
    EXPECT_EQ(classic.manaGain, 3);
    EXPECT_EQ(classic.waveID, 10);
    EXPECT_EQ(classic.scoreGain, 300);
    EXPECT_EQ(classic.rscGainList, (std::vector<int>{7, 0}));
    EXPECT_EQ(wave.manaGain, 2);  // the caller's wave is left as it was

    wave.waveID = 55;
    // Past wave 50 nothing is added and the carried 2 stays.
    EXPECT_EQ(ModeTemplate::Classic().SetMana(wave).manaGain, 2);

    engine::Log::Clear();
    wave.waveID = 27;
    // Express replaces where Classic adds, so the carried 2 becomes 1.
    EXPECT_EQ(ModeTemplate::Express().SetMana(wave).manaGain, 1);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines().front().text, "SetMana  27");
    wave.waveID = 28;
    EXPECT_EQ(ModeTemplate::Express().SetMana(wave).manaGain, 2);
}

}  // namespace
