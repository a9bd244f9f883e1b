// Headless runs are deterministic for a seed: the same seed gives the same engine log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

// Spawns walkers at random moments; each walker logs where it is every half second.
struct Spawner : Component {
    // The spawner and its walkers draw from one shared generator. A change in the order in which
    // routines resume or components update therefore shifts later draws and shows up in the log.
    Routine Run() {
        for (int i = 0; i < 8; ++i) {
            co_await Seconds(Random::Range(0.1f, 1.5f));
            auto* w = GameObject::Create("walker" + std::to_string(i))->AddComponent<Walker>();
            w->speed = Random::Range(1.f, 5.f);
            w->StartRoutine(w->Report());
        }
    }
    struct Walker : Component {
        float speed = 1.f;
        void Update() override {
            glm::vec3 p = transform()->localPosition;
            // One draw per walker per frame ties the logged positions to the order and number of
            // updates, not just to the spawn times.
            p.x += speed * 0.016f + Random::value() * 0.001f;
            transform()->SetLocalPosition(p);
        }
        Routine Report() {
            for (;;) {
                co_await Seconds(0.5);
                Log::Info(gameObject()->name + " " + std::to_string(transform()->position().x) +
                          " " + std::to_string(Random::Range(0, 100)));
            }
        }
    };
};

std::vector<std::string> RunOnce(uint64_t seed) {
    Engine::Reset();
    Log::Clear();
    // Seeding comes before the spawner starts, because StartRoutine runs Run to its first wait and
    // so already draws the first delay.
    Random::InitState(seed);
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    s->StartRoutine(s->Run());
    // 600 frames are 10 s at 60 per second. The eight delays can add up to 12 s, so the last
    // walkers may not appear in a run.
    Engine::StepHeadless(600);
    std::vector<std::string> out;
    // The text is copied out before the closing Reset, so the result does not depend on what the
    // engine keeps.
    for (const LogLine& l : Log::Lines()) out.push_back(l.text);
    Engine::Reset();
    return out;
}

TEST(DeterminismTest, SameSeedSameLogOtherSeedOtherLog) {
    const auto a = RunOnce(42);
    const auto b = RunOnce(42);
    // Two empty logs would also be equal; this makes sure there is enough output for the
    // comparison to mean something.
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunOnce(43));
}

TEST(RandomTest, RangeBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);  // the upper bound is excluded
        sawMin |= v == 3;
        const float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        const float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_TRUE(sawMin);
    // An empty or reversed range gives its first argument: Range(5, 2) is 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The state can be saved and restored.
    const auto st = Random::GetState();
    // Drawn after the state was saved, so restoring that state must replay this very number.
    const int x = Random::Range(0, 1000000);
    Random::SetState(st);
    EXPECT_EQ(Random::Range(0, 1000000), x);
}

}  // namespace
