// The navigation agent: straight-line moves per frame in game time, arrival, stopping, turning.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Time.h"

using engine::Engine;
using engine::GameObject;
using engine::NavAgent;
using engine::Time;

namespace {

// Runs agents through headless engine frames and compares where they end up with plain arithmetic:
// a frame moves an agent by speed / 60 units. The fixture resets the engine on both sides of a
// test, because game objects and the clock are state that tests share. A test makes an agent,
// gives it a destination, steps frames and then reads position, path state and velocity back.
// Movement and turning use the same fixture under two alias names, which puts their results in
// separate suites.
class NavAgentTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // The position is set before the component is added, so the agent begins life at its start
    // point. Apart from speed, settings such as stoppingDistance, angularSpeed and updateRotation
    // keep their defaults until a test changes them.
    static NavAgent* MakeAgent(const glm::vec3& pos, float speed) {
        GameObject* g = GameObject::Create("agent");
        g->transform().SetPosition(pos);
        auto* agent = g->AddComponent<NavAgent>();
        agent->speed = speed;
        return agent;
    }
    static glm::vec3 Pos(const NavAgent* a) { return a->transform()->position(); }
    // Heading about +y in degrees, 0 along +z, 90 along +x.
    static float Yaw(const NavAgent* a) {
        // x goes first into atan2 so that the angle is measured from +z: forward (1, 0, 0) gives
        // atan2(1, 0), which is 90. The result lies between -180 and 180 and ignores y, so a
        // tilted agent must be detected separately.
        const glm::vec3 f = a->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

using NavAgentMove = NavAgentTest;
using NavAgentTurn = NavAgentTest;

TEST_F(NavAgentMove, ReachesTheDestinationInTheExpectedNumberOfFrames) {
    // 3 units/s at 1/60 s a frame is 0.05 a frame: 1 unit takes 20 frames.
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    a->SetDestination({1, 0, 0});
    // The path and its length can be read as soon as SetDestination returns, before a frame has
    // run.
    EXPECT_TRUE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 1.f);

    // 19 frames of 0.05 make 0.95, one step short of arrival, and the agent still reports full
    // speed there.
    Engine::StepHeadless(19);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(Pos(a).x, 0.95f, 1e-4f);
    EXPECT_NEAR(a->remainingDistance(), 0.05f, 1e-4f);
    EXPECT_NEAR(a->velocity().x, 3.f, 1e-3f);

    Engine::StepHeadless(1);
    EXPECT_FALSE(a->hasPath());
    // Compared exactly, not nearly: summing twenty rounded steps need not give 1, so arrival has
    // to place the agent on the destination itself. The destination stays readable after the path
    // has ended.
    EXPECT_EQ(Pos(a), glm::vec3(1, 0, 0));
    EXPECT_EQ(a->remainingDistance(), 0.f);
    EXPECT_EQ(a->velocity(), glm::vec3(0.f));
    EXPECT_EQ(a->destination(), glm::vec3(1, 0, 0));
}

TEST_F(NavAgentMove, DiagonalMoveIsAtSpeedAlongTheLine) {
    // (3, 0, 4) is 5 away: at 5 units/s, 60 frames; halfway after 30.
    NavAgent* a = MakeAgent({1, 2, 1}, 5.f);
    // The height of 2 is the same at both ends, so any change in y would be an error. Halfway is
    // (1 + 1.5, 2, 1 + 2).
    a->SetDestination({4, 2, 5});
    Engine::StepHeadless(30);
    EXPECT_NEAR(Pos(a).x, 2.5f, 1e-4f);
    EXPECT_NEAR(Pos(a).y, 2.f, 1e-6f);
    EXPECT_NEAR(Pos(a).z, 3.f, 1e-4f);
    // 59 frames in total cover about 4.917 of the 5 units, so the path must still be open; frame
    // 60 closes it.
    Engine::StepHeadless(29);
    EXPECT_TRUE(a->hasPath());
    Engine::StepHeadless(1);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(Pos(a), glm::vec3(4, 2, 5));
}

TEST_F(NavAgentMove, NeverOvershoots) {
    // 7 units/s: 0.1167 a frame, so the ninth frame covers only what is left of 1 unit.
    NavAgent* a = MakeAgent({0, 0, 0}, 7.f);
    a->SetDestination({0, 0, 1});
    float last = 0.f;
    // Eight frames cover about 0.933. Every one must make progress and still end short of the
    // goal.
    for (int frame = 1; frame <= 8; ++frame) {
        Engine::StepHeadless(1);
        EXPECT_GT(Pos(a).z, last) << frame;
        EXPECT_LT(Pos(a).z, 1.f) << frame;
        last = Pos(a).z;
    }
    Engine::StepHeadless(1);
    EXPECT_EQ(Pos(a), glm::vec3(0, 0, 1));
    // Further frames after arrival must leave the agent exactly where it landed.
    Engine::StepHeadless(10);
    EXPECT_EQ(Pos(a), glm::vec3(0, 0, 1));

    // Far faster than the distance: one frame, landing exactly.
    NavAgent* fast = MakeAgent({0, 0, 0}, 1000.f);
    // One frame at this speed could cover about 16.7 units, but only 2 remain, so the step has to
    // be cut to the distance left.
    fast->SetDestination({-2, 0, 0});
    Engine::StepHeadless(1);
    EXPECT_EQ(Pos(fast), glm::vec3(-2, 0, 0));
    EXPECT_FALSE(fast->hasPath());
}

TEST_F(NavAgentMove, TimeScaleZeroFreezesItAndOneResumes) {
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    a->SetDestination({10, 0, 0});
    Engine::StepHeadless(10);
    const glm::vec3 at = Pos(a);
    Time::timeScale = 0.f;
    Engine::StepHeadless(30);
    EXPECT_EQ(Pos(a), at);
    // A frozen frame reports no velocity but keeps the path, which is what lets movement continue
    // without a new SetDestination.
    EXPECT_EQ(a->velocity(), glm::vec3(0.f));
    EXPECT_TRUE(a->hasPath());
    Time::timeScale = 2.f;  // twice the game time a frame: 0.1 units
    Engine::StepHeadless(1);
    EXPECT_NEAR(Pos(a).x, at.x + 0.1f, 1e-4f);
}

TEST_F(NavAgentMove, IsStoppedHoldsPositionAndKeepsThePath) {
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    a->SetDestination({1, 0, 0});
    // The 20 stopped frames would have been enough to arrive. After release it takes a full 20
    // again, so the time spent stopped is not made up.
    a->isStopped = true;
    Engine::StepHeadless(20);
    EXPECT_EQ(Pos(a), glm::vec3(0.f));
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    Engine::StepHeadless(20);
    EXPECT_EQ(Pos(a), glm::vec3(1, 0, 0));
}

TEST_F(NavAgentMove, StopsAtTheStoppingDistance) {
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    // The agent halts 0.5 before the target, at x = 2 - 0.5 = 1.5. That counts as arrival: the
    // path ends and the remaining distance reads 0 although the target itself was not reached.
    a->stoppingDistance = 0.5f;
    a->SetDestination({2, 0, 0});
    Engine::StepHeadless(30);  // 1.5 units: exactly the stopping point
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.f);
    // Had the path stayed open, these frames would have been enough to close the last 0.5.
    Engine::StepHeadless(30);
    EXPECT_NEAR(Pos(a).x, 1.5f, 1e-6f);
}

TEST_F(NavAgentMove, WithoutADestinationItStaysPut) {
    NavAgent* a = MakeAgent({3, 0, 3}, 3.f);
    Engine::StepHeadless(10);
    EXPECT_EQ(Pos(a), glm::vec3(3, 0, 3));
    // An agent that was given no destination reads like one that has arrived: no path and nothing
    // remaining.
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.f);
}

TEST_F(NavAgentMove, WarpJumpsAndDropsThePathAndANewDestinationRestarts) {
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    a->SetDestination({10, 0, 0});
    Engine::StepHeadless(5);
    // The agent is at about x = 0.25 by now. Warp moves it without waiting for a frame, and the
    // frames after it show that the old target at x = 10 no longer pulls.
    a->Warp({-4, 0, 0});
    EXPECT_EQ(Pos(a), glm::vec3(-4, 0, 0));
    EXPECT_FALSE(a->hasPath());
    Engine::StepHeadless(5);
    EXPECT_EQ(Pos(a), glm::vec3(-4, 0, 0));

    // One unit from the warped position, hence 20 frames; measured from the old position it would
    // take far longer.
    a->SetDestination({-4, 0, 1});
    Engine::StepHeadless(20);
    EXPECT_EQ(Pos(a), glm::vec3(-4, 0, 1));
}

TEST_F(NavAgentMove, ResetPathStopsAtOnce) {
    NavAgent* a = MakeAgent({0, 0, 0}, 3.f);
    a->SetDestination({10, 0, 0});
    Engine::StepHeadless(10);
    const glm::vec3 at = Pos(a);
    // Unlike isStopped, this gives up the destination, so there is nothing to resume.
    a->ResetPath();
    Engine::StepHeadless(10);
    EXPECT_EQ(Pos(a), at);
    EXPECT_EQ(a->velocity(), glm::vec3(0.f));
}

TEST_F(NavAgentTurn, TurnsToFaceItsMovementAtTheAngularSpeed) {
    // Facing +z, heading for +x: a 90° turn at 90°/s takes 60 frames, half of it after 30.
    NavAgent* a = MakeAgent({0, 0, 0}, 1.f);
    a->angularSpeed = 90.f;
    // The target is far enough away that the agent is still moving, and so still turning, through
    // all 70 frames.
    a->SetDestination({100, 0, 0});
    Engine::StepHeadless(30);
    EXPECT_NEAR(Yaw(a), 45.f, 0.01f);
    // 70 frames at 1.5° each would allow 105°, so the turn has to end at the heading and not swing
    // past it.
    Engine::StepHeadless(40);
    EXPECT_NEAR(Yaw(a), 90.f, 1e-3f);
    // Moving along x only: the turn does not bend the path.
    EXPECT_NEAR(Pos(a).z, 0.f, 1e-6f);
}

// The agents head for +x and -x, so both would have to turn 90° if turning were on. Both still
// cover about 1 unit in 60 frames, which shows that movement does not wait for the agent to face
// its path.
TEST_F(NavAgentTurn, ZeroAngularSpeedOrNoUpdateRotationNeverTurns) {
    NavAgent* a = MakeAgent({0, 0, 0}, 1.f);
    a->angularSpeed = 0.f;
    a->SetDestination({100, 0, 0});
    NavAgent* b = MakeAgent({0, 0, 0}, 1.f);
    b->updateRotation = false;
    b->SetDestination({-100, 0, 0});
    Engine::StepHeadless(60);
    EXPECT_NEAR(Yaw(a), 0.f, 1e-6f);
    EXPECT_NEAR(Yaw(b), 0.f, 1e-6f);
    EXPECT_GT(Pos(a).x, 0.9f);
    EXPECT_LT(Pos(b).x, -0.9f);
}

TEST_F(NavAgentTurn, FacesBackwardsTakingTheShortWay) {
    // The heading is about -179.43° (behind, a little towards -x): the short way is through
    // negative angles, about 166.67° a frame at 10000°/s.
    NavAgent* a = MakeAgent({0, 0, 0}, 1.f);
    a->angularSpeed = 10000.f;
    a->SetDestination({-1, 0, -100});
    const float heading = glm::degrees(std::atan2(-1.f, -100.f));
    Engine::StepHeadless(1);
    // The first frame uses the whole allowance and ends at about -166.67°. The roughly 12.8° left
    // is less than one step, so the second frame lands on the heading.
    EXPECT_NEAR(Yaw(a), -10000.f / 60.f, 0.01f);
    Engine::StepHeadless(1);
    EXPECT_NEAR(Yaw(a), heading, 0.01f);
    // A turn of nearly 180° could also be made by pitching over the top; a level forward vector
    // shows that it went around y.
    EXPECT_NEAR(a->transform()->forward().y, 0.f, 1e-6f);
}

}  // namespace
