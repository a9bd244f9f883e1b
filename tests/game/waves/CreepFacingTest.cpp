// The sprite view: which view and which mirroring a heading shows, seen from the camera rig.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/game/waves/CreepFixture.h"

namespace {

class CreepFacingTest : public CreepFixture {};

TEST_F(CreepFacingTest, HeadingAgainstTheCameraPicksTheViewAndTheMirroring) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    Zorvat::CreepSpriteAnimation& sp = *c->spAnim;
    struct Row {
        glm::vec3 camDir;
        glm::vec3 heading;
        bool front;
        bool mirrored;
    };
    const glm::vec3 N(0, 0, 1), S(0, 0, -1), E(1, 0, 0), W(-1, 0, 0);
    // With the camera looking along +z the viewer's right is -x.
    const Row rows[] = {
        {N, N, false, true},             // 0: straight away
        {N, {-1, 0, 1}, false, true},    // 45
        {N, W, false, true},             // 90 belongs to the first quarter
        {N, {-1, 0, -1}, false, false},  // 135
        {N, S, false, false},            // 180
        {N, {1, 0, -1}, true, false},    // 225
        {N, E, true, false},             // 270
        {N, {1, 0, 1}, true, true},      // 315
        {E, E, false, true},             // camera turned: away from it is 0 again
        {E, N, false, true},             // 90
        {E, W, false, false},            // 180
        {E, S, true, false},             // 270
        {E, {1, 0, -1}, true, true},     // 315
        {S, N, false, false},            // 180 seen from the far side
        {S, {1, 0, 1}, false, false},    // 135
        {S, {-1, 0, 1}, true, false},    // 225
    };
    for (const Row& r : rows) {
        Zorvat::CameraRig::instance->camDir = r.camDir;
        sp.ChangeDirection(sp.thisT->position() + r.heading * 3.f);
        const std::string at =
            "cam (" + std::to_string(r.camDir.x) + "," + std::to_string(r.camDir.z) +
            ") heading (" + std::to_string(r.heading.x) + "," + std::to_string(r.heading.z) + ")";
        EXPECT_EQ(sp.frontView, r.front) << at;
        EXPECT_EQ(sp.spRenderer.sprite, r.front ? kFront : kBack) << at;
        EXPECT_EQ(sp.thisT->localScale, glm::vec3(r.mirrored ? -2.f : 2.f, 2.f, 2.f)) << at;
    }
}

TEST_F(CreepFacingTest, HeightDifferencesDoNotCountAndNoHeadingKeepsTheView) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    Zorvat::CreepSpriteAnimation& sp = *c->spAnim;
    Zorvat::CameraRig::instance->camDir = {0, 0, 1};
    sp.ChangeDirection(sp.thisT->position() + glm::vec3(1, 5, -1));  // 225 whatever the height
    EXPECT_TRUE(sp.frontView);
    sp.ChangeDirection(sp.thisT->position() + glm::vec3(0, 3, 0));
    EXPECT_TRUE(sp.frontView);
    EXPECT_FALSE(sp.Mirrored());
}

TEST_F(CreepFacingTest, TheViewIsSwitchedOnAFrameLaterAndFollowsThePath) {
    // The view follows the path in frames that are drawn.
    struct Drawn {
        Drawn() {
            engine::Engine::render = [] {};
        }
        ~Drawn() { engine::Engine::render = nullptr; }
    } drawn;
    BootCreeps();
    Zorvat::CameraRig::instance->camDir = {0, 0, 1};
    UnitCreep* c = SpawnCreep();
    Zorvat::CreepSpriteAnimation& sp = *c->spAnim;
    EXPECT_FALSE(sp.spRenderer.enabled);
    Frames(1);
    EXPECT_TRUE(sp.spRenderer.enabled);
    EXPECT_EQ(sp.spRenderer.color, engine::Color(255, 255, 255, 255));
    // Towards waypoint 1 (+z): straight away from the camera.
    EXPECT_FALSE(sp.frontView);
    EXPECT_TRUE(sp.Mirrored());
    // Past waypoint 1 it heads along +x, the viewer's left: about 270.
    Seconds(1.3);
    EXPECT_EQ(c->waypointID, 2);
    EXPECT_TRUE(sp.frontView);
    EXPECT_EQ(sp.spRenderer.sprite, kFront);
}

TEST_F(CreepFacingTest, TheFadeTakesTheAlphaToNothingOverTheFadeDuration) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    Frames(1);
    Zorvat::CreepSpriteAnimation& sp = *c->spAnim;
    EXPECT_FLOAT_EQ(sp.Dead(), 0.35f);
    EXPECT_EQ(sp.spRenderer.color.a, 255);
    Seconds(0.175);
    EXPECT_NEAR(sp.spRenderer.color.a, 255 * 0.5, 10);
    Seconds(0.2);
    EXPECT_LT(sp.spRenderer.color.a, 20);
}

}  // namespace
