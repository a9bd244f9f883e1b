// The generator's first draws for two seeds, pinned: a change of generator, seeding or
// distribution changes every headless match and saved replay, so it must show here first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random/Random.h"

using engine::Random;

namespace {

struct Draws {
    std::vector<int> ints;      // Range(0, 1000000)
    std::vector<float> floats;  // Range(-5.f, 5.f)
    std::vector<float> values;  // value()
};

Draws Draw(uint64_t seed) {
    Random::InitState(seed);
    Draws d;
    for (int i = 0; i < 4; ++i) {
        d.ints.push_back(Random::Range(0, 1000000));
        d.floats.push_back(Random::Range(-5.f, 5.f));
        d.values.push_back(Random::value());
    }
    return d;
}

TEST(RandomGoldenTest, FirstDrawsOfTwoSeeds) {
    struct Golden {
        uint64_t seed;
        Draws draws;
    };
    const Golden golden[] = {
        {1,
         {{74725, 349669, 81637, 604200},
          {0x1.609e4p-1f, 0x1.2398c4p+1f, -0x1.d25004p+1f, -0x1.18b1bcp+2f},
          {0x1.a7cbb8p-1f, 0x1.f5602p-1f, 0x1.6f287ap-3f, 0x1.5980eap-1f}}},
        {20261224,
         {{390382, 894913, 296678, 327299},
          {-0x1.89a73cp+1f, -0x1.99717cp+0f, 0x1.202p-6f, 0x1.80523p+1f},
          {0x1.d4e996p-1f, 0x1.94a90ep-2f, 0x1.db7506p-1f, 0x1.d8de02p-7f}}},
    };
    for (const Golden& g : golden) {
        SCOPED_TRACE(g.seed);
        const Draws d = Draw(g.seed);
        EXPECT_EQ(d.ints, g.draws.ints);
        // Bit for bit: the same float, not a near one.
        EXPECT_EQ(d.floats, g.draws.floats);
        EXPECT_EQ(d.values, g.draws.values);
    }
}

TEST(RandomGoldenTest, SavedStateReplaysTheSameDraws) {
    Random::InitState(99);
    Random::Range(0, 10);
    const Random::State saved = Random::GetState();
    const Draws a = Draw(0), b = Draw(0);
    EXPECT_EQ(a.ints, b.ints);
    Random::SetState(saved);
    std::vector<int> first, again;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1 << 30));
    Random::SetState(saved);
    for (int i = 0; i < 5; ++i) again.push_back(Random::Range(0, 1 << 30));
    EXPECT_EQ(first, again);
}

}  // namespace
