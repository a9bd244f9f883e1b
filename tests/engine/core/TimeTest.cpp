// The frame loop's clocks: fixed steps from an accumulator of scaled time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Checks the frame loop's clocks against figures worked out in the tests. Scaled frame time
// gathers in an accumulator, and each whole fixed step taken from it runs FixedUpdate and resumes
// routines waiting on FixedStep. The two are counted apart, so they can be compared with each
// other and with the engine's own step count.
struct FixedCounter : Component {
    int steps = 0;
    int fixedRoutine = 0;
    void FixedUpdate() override { ++steps; }
    Routine Run() {
        for (;;) {
            co_await FixedStep();
            ++fixedRoutine;
        }
    }
};

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(TimeTest, FixedStepsFollowTheAccumulatorRule) {
    struct Case {
        float fixed, scale;
        int frames;
    };
    for (Case c : {Case{0.015f, 1.f, 60}, Case{0.015f, 2.5f, 37}, Case{0.02f, 1.f, 7},
                   Case{0.015f, 0.f, 30}, Case{0.05f, 0.5f, 100}}) {
        SCOPED_TRACE(testing::Message() << c.fixed << " x" << c.scale << " " << c.frames);
        Engine::Reset();
        Time::fixedDeltaTime = c.fixed;
        Time::timeScale = c.scale;
        auto* f = GameObject::Create("f")->AddComponent<FixedCounter>();
        f->StartRoutine(f->Run());
        // Expected: after each frame, as many steps as whole fixed steps fit in the scaled time.
        int expected = 0;
        double acc = 0;
        for (int i = 0; i < c.frames; ++i) {
            // The rounding to float and the small slack below matter when a sum lands almost
            // exactly on a step: at 0.05 s and scale 0.5, six frames of 1/120 s make one step.
            acc += static_cast<float>(Engine::kHeadlessFrame * c.scale);
            // One frame can hold several steps. At 0.015 s and scale 2.5 a frame adds about 0.0417
            // s: two steps, with about 0.0117 s carried into the next frame, which then holds
            // three.
            while (acc + 1e-9 >= c.fixed) {
                acc -= c.fixed;
                ++expected;
            }
            Engine::StepHeadless();
            ASSERT_EQ(f->steps, expected) << "frame " << i;
        }
        EXPECT_EQ(f->fixedRoutine, expected);
        EXPECT_EQ(static_cast<int>(Time::fixedStepCount), expected);
    }
    // A concrete figure: one second at 1/60 s per frame holds 66 steps of 0.015 s.
    Engine::Reset();
    // The scale is not set here: the figure of 66 relies on Reset having put it back to 1 after
    // the last case ran at 0.5.
    Time::fixedDeltaTime = 0.015f;
    auto* f = GameObject::Create("f")->AddComponent<FixedCounter>();
    Engine::StepHeadless(60);
    EXPECT_EQ(f->steps, 66);
}

TEST_F(TimeTest, ScaledAndRealClocks) {
    Time::timeScale = 2.5f;
    Engine::StepHeadless(60);
    EXPECT_NEAR(Time::time, 2.5, 1e-4);
    EXPECT_NEAR(Time::realtime, 1.0, 1e-9);
    // At scale 0 the game clock stays at 2.5 s while the real clock goes on from 1 s to 2 s.
    Time::timeScale = 0.f;
    Engine::StepHeadless(60);
    EXPECT_NEAR(Time::time, 2.5, 1e-4);
    EXPECT_NEAR(Time::realtime, 2.0, 1e-9);
    EXPECT_EQ(Time::deltaTime, 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.f / 60.f);
}

TEST_F(TimeTest, AdvanceGameSecondsStepsWholeFrames) {
    Time::timeScale = 2.f;
    Engine::AdvanceGameSeconds(1.0);
    // At scale 2 each frame brings 2/60 s of game time, so one game second takes 30 frames.
    EXPECT_EQ(Time::frameCount, 30u);
}

}  // namespace
