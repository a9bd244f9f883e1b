// The command queue: commands are applied at the start of the frame after they were asked
// for (or at their own frame), in order, each answer raised once; a command pushed while
// others are applied waits for the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace {
// Steps the engine frame by frame and checks when each command reaches the handler and who hears
// its answer. The fixture's handler records the command's frame and name, and answers ok unless
// the name is "bad", so one list shows both timing and order. The queue's hooks are static and
// some of them refer to the fixture or to a test's locals, so TearDown clears them before those go
// away.
struct QueueFixture : ::testing::Test {
    std::vector<std::pair<int64_t, std::string>> applied;
    int token = 0;
    void SetUp() override {
        engine::Engine::Reset();
        engine::CommandQueue::handler = [this](const engine::Command& c) {
            applied.emplace_back(c.frame, c.name);
            return nlohmann::json{{"ok", c.name != "bad"}};
        };
    }
    void TearDown() override {
        engine::CommandQueue::handler = nullptr;
        engine::CommandQueue::beforeApply = nullptr;
        engine::CommandQueue::onAppliedE.Clear();
        engine::Engine::Reset();
    }
};
}  // namespace

TEST_F(QueueFixture, AppliedOnTheNextFrameInOrder) {
    engine::Engine::StepHeadless(3);
    // Frame 0 asks for the next frame: three frames have run, so the handler sees both commands
    // with frame 4, not 0.
    engine::CommandQueue::Push({0, "a"});
    engine::CommandQueue::Push({0, "b"});
    EXPECT_TRUE(applied.empty()) << "nothing is applied outside the frame loop";
    engine::Engine::StepHeadless(1);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0], (std::pair<int64_t, std::string>{4, "a"}));
    EXPECT_EQ(applied[1], (std::pair<int64_t, std::string>{4, "b"}));
    EXPECT_TRUE(engine::CommandQueue::Empty());
}

TEST_F(QueueFixture, ScheduledCommandsWaitForTheirFrame) {
    // Pushed in the reverse of their due order, so the result shows that the frame decides and not
    // the order of pushing.
    engine::CommandQueue::Push({5, "late"});
    engine::CommandQueue::Push({2, "early"});
    engine::Engine::StepHeadless(6);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0], (std::pair<int64_t, std::string>{2, "early"}));
    EXPECT_EQ(applied[1], (std::pair<int64_t, std::string>{5, "late"}));
}

TEST_F(QueueFixture, AnswersAreRaisedAndPushesDuringApplyWait) {
    std::vector<bool> answers;
    engine::CommandQueue::onAppliedE.Subscribe(
        [&](const engine::Command& c, const nlohmann::json& a) {
            answers.push_back(a.value("ok", false));
            // Raised while frame 1 applies its commands, so "again" gets frame 2. Its name is not
            // "bad", so it pushes nothing more and the chain ends there.
            if (c.name == "bad") engine::CommandQueue::Push({0, "again"});
        });
    engine::CommandQueue::Push({0, "bad"});
    engine::Engine::StepHeadless(1);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    engine::Engine::StepHeadless(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(applied.back(), (std::pair<int64_t, std::string>{2, "again"}));
}

TEST_F(QueueFixture, AskerHearsItsOwnAnswer) {
    std::vector<bool> heard;
    engine::Command c{0, "bad"};
    // The default is true, so an answer without "ok" would be heard as true and fail the
    // comparison. Hearing the answer to "good" would add a second entry and fail it too.
    c.onAnswer = [&](const nlohmann::json& a) { heard.push_back(a.value("ok", true)); };
    engine::CommandQueue::Push(std::move(c));
    engine::CommandQueue::Push({0, "good"});
    engine::Engine::StepHeadless(1);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(QueueFixture, ThinkerRunsFirstAndItsCommandsApplyTheSameFrame) {
    engine::CommandQueue::beforeApply = [] {
        // The frame count already reads 3 here, and the command is applied with frame 3. The same
        // push made between frames would wait for the next one.
        if (engine::Time::frameCount == 3) engine::CommandQueue::Push({0, "thought"});
    };
    engine::Engine::StepHeadless(3);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], (std::pair<int64_t, std::string>{3, "thought"}));
}

TEST_F(QueueFixture, ResetDropsWhatIsPending) {
    // Twelve frames run after the reset, past frame 10, so a command that outlived the reset would
    // have been applied by then.
    engine::CommandQueue::Push({10, "never"});
    engine::Engine::Reset();
    engine::Engine::StepHeadless(12);
    EXPECT_TRUE(applied.empty());
}
