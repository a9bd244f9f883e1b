// A shot's hit set answers as a set does: each key once, through growth and after a clear.
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "game/combat/HitSet.h"

namespace {

TEST(HitSetTest, EachKeyIsNewOnceThroughGrowthAndClear) {
    std::mt19937_64 rng(7);
    Zorvat::HitSet hits;
    for (int round = 0; round < 2; ++round) {
        std::unordered_set<uint64_t> seen;
        for (int i = 0; i < 5000; ++i) {
            // Handle-like keys: an index in the high half, a generation of at least 1 below.
            const uint64_t key = (rng() % 700) << 32 | (1 + rng() % 3);
            ASSERT_EQ(hits.Insert(key), seen.insert(key).second) << "round " << round << " #" << i;
        }
        EXPECT_EQ(hits.size(), seen.size());
        hits.Clear();
        EXPECT_EQ(hits.size(), 0u);
    }
}

}  // namespace
