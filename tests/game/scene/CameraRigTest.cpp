/*
 * Drives a camera rig with synthetic SDL events, one headless engine frame at a time, and checks
 * its focus, zoom and direction. Each test queues events through Frame; the engine's poll hook
 * hands them to Input during the step, and the rig's state is read afterwards. Press, motion and
 * release therefore go in separate frames when a test needs the rig to see each stage. The engine
 * and the match statics are shared by the whole process, so they are reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/MatchReset.h"
#include "game/map/MapData.h"
#include "game/scene/CameraRig.h"
#include "tests/SdlEvents.h"

using Zorvat::CameraRig;

namespace {
// Builds a rig on a small map whose bounds the tests repeat as literals: x within 20 of the
// centre, z within 10, zoom from 15 to 60. Change them in SetUp and the expectations must follow.
class CameraRigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        engine::Engine::pollInput = [this] {
            for (const SDL_Event& e : queued_) engine::Input::HandleEvent(e);
            // Emptied after delivery, so that an event reaches Input in one frame only.
            queued_.clear();
        };
        Zorvat::MapCameraBounds b;
        b.min = {-20.f, -10.f};
        b.max = {20.f, 10.f};
        b.minZoom = 15.f;
        b.maxZoom = 60.f;
        b.startZoom = 40.f;
        b.startYaw = 180.f;
        rig_ = engine::GameObject::Create("CameraRig")->AddComponent<CameraRig>(b);
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        engine::Engine::pollInput = nullptr;
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }

    // Called without events it steps a frame with no new input, and a key pressed earlier stays
    // held until its key-up is sent.
    void Frame(std::vector<SDL_Event> events = {}) {
        queued_ = std::move(events);
        engine::Engine::StepHeadless(1);
    }
    static SDL_Event Button(Uint32 type, glm::vec2 p) { return TestEvents::Button(type, p); }
    static SDL_Event Motion(glm::vec2 p) { return TestEvents::Motion(p); }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) { return TestEvents::Key(type, k); }
    static SDL_Event Wheel(int y) { return TestEvents::Wheel(y); }

    CameraRig* rig_ = nullptr;
    std::vector<SDL_Event> queued_;
};
}  // namespace

TEST_F(CameraRigTest, DragHoldsTheGrabbedGroundUnderThePointer) {
    ASSERT_EQ(engine::Camera::main, &rig_->camera);
    const glm::vec2 start(700, 400), end(560, 330);
    // Taken before the press, while the view is still at rest: this ground point must end up under
    // the pointer's final position.
    const glm::vec3 grabbed = *rig_->camera.ScreenToGround(start);
    Frame({Motion(start), Button(SDL_MOUSEBUTTONDOWN, start)});
    Frame({Motion((start + end) * 0.5f)});
    Frame({Motion(end)});
    EXPECT_TRUE(rig_->dragging());
    const glm::vec2 now = rig_->camera.WorldToScreen(grabbed);
    EXPECT_NEAR(now.x, end.x, 1.f);
    EXPECT_NEAR(now.y, end.y, 1.f);
    Frame({Button(SDL_MOUSEBUTTONUP, end)});
    EXPECT_TRUE(rig_->dragging());  // the release frame still knows it was a drag
    // After the release, moving the pointer leaves the view alone.
    const glm::vec3 focus = rig_->focus;
    Frame({Motion({100, 100})});
    EXPECT_EQ(rig_->focus, focus);
}

TEST_F(CameraRigTest, ATapInsideTheDeadZoneDoesNotPan) {
    const glm::vec3 focus = rig_->focus;
    const glm::vec2 p(640, 360);
    Frame({Motion(p), Button(SDL_MOUSEBUTTONDOWN, p)});
    // Two pixels short of the dead zone, measured from the press, so the motion must still count
    // as a tap.
    Frame({Motion(p + glm::vec2(rig_->dragDeadZone - 2.f, 0.f))});
    Frame({Button(SDL_MOUSEBUTTONUP, p + glm::vec2(rig_->dragDeadZone - 2.f, 0.f))});
    EXPECT_FALSE(rig_->dragging());
    EXPECT_EQ(rig_->focus, focus);
}

TEST_F(CameraRigTest, APressOverAPanelDoesNotPan) {
    // Stands in for a panel under the pointer; the motion that follows is long enough to pan if
    // the press were accepted.
    CameraRig::pointerBlocked = [] { return true; };
    const glm::vec3 focus = rig_->focus;
    Frame({Motion({640, 360}), Button(SDL_MOUSEBUTTONDOWN, {640, 360})});
    Frame({Motion({400, 200})});
    EXPECT_FALSE(rig_->dragging());
    EXPECT_EQ(rig_->focus, focus);
}

TEST_F(CameraRigTest, PanAndZoomStayInsideTheBounds) {
    // A long drag far past the edge, then many wheel notches each way.
    Frame({Motion({1200, 700}), Button(SDL_MOUSEBUTTONDOWN, {1200, 700})});
    // The last step, i = 19, lands on (60, 130), the point where the button is then released.
    for (int i = 0; i < 20; ++i) Frame({Motion({1200.f - 60.f * i, 700.f - 30.f * i})});
    Frame({Button(SDL_MOUSEBUTTONUP, {60, 130})});
    EXPECT_GE(rig_->focus.x, -20.f);
    EXPECT_LE(rig_->focus.x, 20.f);
    EXPECT_GE(rig_->focus.z, -10.f);
    EXPECT_LE(rig_->focus.z, 10.f);
    // Being within the bounds would also hold for a drag that moved nothing, so one coordinate
    // must sit exactly on an edge.
    EXPECT_TRUE(rig_->focus.x == 20.f || rig_->focus.x == -20.f || rig_->focus.z == 10.f ||
                rig_->focus.z == -10.f);

    Frame({Wheel(40)});
    EXPECT_FLOAT_EQ(rig_->zoom, 15.f);
    // Zoom is the distance from the camera to its target.
    EXPECT_NEAR(glm::distance(rig_->camera.position, rig_->camera.target), 15.f, 1e-3f);
    Frame({Wheel(-40)});
    EXPECT_FLOAT_EQ(rig_->zoom, 60.f);

    // Arrow keys held for a long while also stop at the edge.
    Frame({Key(SDL_KEYDOWN, SDLK_LEFT)});
    // No key-up is sent, so the arrow stays down for all 300 frames.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(rig_->focus.x == 20.f || rig_->focus.x == -20.f);
}

TEST_F(CameraRigTest, TurnsOnRealTimeWhileThePauseHoldsGameTime) {
    engine::Time::timeScale = 0.f;
    const glm::vec3 before = rig_->camDir;
    Frame({Key(SDL_KEYDOWN, SDLK_e)});
    // With the key-down frame this makes 30 frames of turning, 1.5 degrees each; the tolerance of
    // 3 degrees below allows two frames either way.
    for (int i = 0; i < 29; ++i) Frame();
    Frame({Key(SDL_KEYUP, SDLK_e)});
    const glm::vec3 after = rig_->camDir;
    EXPECT_NEAR(glm::length(after), 1.f, 1e-5f);
    EXPECT_EQ(after.y, 0.f);
    // 90 degrees a second for half a second: an eighth of a turn.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(before, after))), 45.f, 3.f);
    // camDir is where the camera looks, flattened.
    glm::vec3 look = rig_->camera.target - rig_->camera.position;
    // Flattened before normalising, because the camera also looks down and camDir has no vertical
    // part.
    look.y = 0.f;
    EXPECT_NEAR(glm::dot(glm::normalize(look), after), 1.f, 1e-5f);
}
