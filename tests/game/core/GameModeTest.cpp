// GameMode.SetupGame and its Chaos shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/random/Random.h"
#include "game/core/GameMode.h"
#include "game/core/ModeTemplate.h"

namespace {

using Assets::GameModes::GameConfiguration;
using Assets::GameModes::GameMode;
using Assets::GameModes::IModeTemplate;
using Assets::GameModes::kClassicMode;
using Assets::GameModes::kExpressMode;
using Assets::GameModes::ModeTemplate;
using Zorvat::_ZorCreepSpecial;

using Pair = std::pair<int, _ZorCreepSpecial>;

// Joins each creep with the ability at the same index. The ability list must be at least as long
// as the creep list, since the index is not checked.
std::vector<Pair> Pairs(const GameConfiguration& config) {
    std::vector<Pair> pairs;
    for (size_t i = 0; i < config.creepList.size(); ++i)
        pairs.emplace_back(config.creepList[i], config.creepAbilityList[i]);
    return pairs;
}

// Seeding right before the setup makes the result depend only on the arguments, not on random
// numbers drawn by earlier tests.
GameConfiguration ConfigureWaves(const IModeTemplate& t, bool chaos, uint64_t seed) {
    engine::Random::InitState(seed);
    GameConfiguration config;
    config.difficulty = 2;
    config.isInChaosMode = chaos;
    return GameMode::SetupGame(config, t);
}

TEST(GameModeTest, WithoutChaosTheTemplateOrderStands) {
    const ModeTemplate classic = ModeTemplate::Classic();
    const GameConfiguration config = ConfigureWaves(classic, false, 7);
    EXPECT_EQ(config.difficulty, 2);
    EXPECT_EQ(config.hpMultiplier, 1.3f);
    EXPECT_EQ(config.bountyMultiplier, 1.095f);
    EXPECT_EQ(config.upperBound, 60);
    GameConfiguration plain;
    // Builds the expected waves straight from the template, units first and then abilities on top
    // of that result.
    plain = classic.SetupAbility(classic.SetupUnitList(plain));
    EXPECT_EQ(Pairs(config), Pairs(plain));
}

TEST(GameModeTest, ChaosMovesWholePairsAndKeepsTheMultiset) {
    const ModeTemplate classic = ModeTemplate::Classic();
    const ModeTemplate express = ModeTemplate::Express();
    for (const IModeTemplate* t : {static_cast<const IModeTemplate*>(&classic),
                                   static_cast<const IModeTemplate*>(&express)}) {
        // The unshuffled order of the same template is the baseline for every seed below.
        const std::vector<Pair> before = Pairs(ConfigureWaves(*t, false, 0));
        for (uint64_t seed : {1u, 2u, 99u}) {
            SCOPED_TRACE(seed);
            const GameConfiguration shuffled = ConfigureWaves(*t, true, seed);
            std::vector<Pair> after = Pairs(shuffled);
            // A shuffle could in principle return the same order, but the fixed seeds make the
            // outcome repeatable.
            EXPECT_NE(after, before);
            std::vector<Pair> sortedBefore = before;
            // Sorting both sides removes the order and keeps the pairs and their duplicates. If
            // (1, A) and (2, B) became (1, B) and (2, A), the comparison would still fail.
            std::sort(sortedBefore.begin(), sortedBefore.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, sortedBefore);
            // Strength and reward are not shuffled.
            EXPECT_TRUE(shuffled.hpList.empty());
            EXPECT_EQ(shuffled.upperBound, t->SetupRemainingValues({}).upperBound);
        }
    }
}

TEST(GameModeTest, ChaosIsTheSameForTheSameSeed) {
    const ModeTemplate express = ModeTemplate::Express();
    EXPECT_EQ(Pairs(ConfigureWaves(express, true, 42)), Pairs(ConfigureWaves(express, true, 42)));
    // Guards against a shuffle that ignores the seed, which would pass the line above.
    EXPECT_NE(Pairs(ConfigureWaves(express, true, 42)), Pairs(ConfigureWaves(express, true, 43)));
}

}  // namespace
