// The sprite's view quarter without atan2 falls exactly where the angle puts it, edges included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Random.h"
#include "game/waves/CreepSpriteAnimation.h"

namespace {

using Zorvat::CreepSpriteAnimation;

int QuadrantFromAngle(const glm::vec3& h, const glm::vec3& cam) {
    const float a = CreepSpriteAnimation::HeadingAngle(h, cam);
    if (a > 90.f && a <= 180.f) return 0;
    if (a > 180.f && a <= 270.f) return 1;
    if (a > 270.f) return 2;
    return 3;
}

TEST(CreepViewQuadrantTest, MatchesTheAngleEverywhereAndOnTheEdges) {
    engine::Random::InitState(5);
    // The last is the match camera turned half round: sin(pi) in float is not 0, so a path
    // square to the map lies a ten-millionth of a radian off the edges of the quarters.
    const glm::vec3 cams[] = {{0, 0, 1},
                              {0, -0.7f, 0.7f},
                              {0.6f, -0.5f, -0.6f},
                              {-1, 0, 0},
                              {-8.74227766e-08f, -1.f, -1.f}};
    for (const glm::vec3& cam : cams) {
        for (int i = 0; i < 20000; ++i) {
            const float r = engine::Random::Range(0.001f, 50.f);
            float t = engine::Random::Range(0.f, 6.2831853f);
            // Every other heading sits on or a hair beside an edge of a quarter, some within
            // a float's rounding of the edge's angle.
            if (i % 2) {
                const float edge =
                    std::atan2(cam.x, cam.z) + 1.5707964f * engine::Random::Range(0, 4);
                const float hair = i % 4 == 1 ? 2e-3f : 2e-7f;
                t = edge + engine::Random::Range(-1, 2) * engine::Random::Range(0.f, hair);
            }
            const glm::vec3 h(r * std::sin(t), 0.f, r * std::cos(t));
            ASSERT_EQ(CreepSpriteAnimation::ViewQuadrant(h, cam), QuadrantFromAngle(h, cam))
                << h.x << " " << h.z;
        }
        // Along the camera's own axes, at any length (a square map seen square): both signs.
        for (int i = 0; i < 2000; ++i) {
            const float r = engine::Random::Range(1e-3f, 50.f);
            const glm::vec3 fwd(cam.x, 0.f, cam.z), right(-cam.z, 0.f, cam.x);
            // And along the map's axes, as paths run, with a hair across them.
            const float hair = engine::Random::Range(-1e-5f, 1e-5f);
            for (const glm::vec3& h : {r * fwd, -r * fwd, r * right, -r * right, glm::vec3(r, 0, 0),
                                       glm::vec3(-r, 0, 0), glm::vec3(0, 0, r), glm::vec3(0, 0, -r),
                                       glm::vec3(r, 0, hair), glm::vec3(hair, 0, -r)})
                ASSERT_EQ(CreepSpriteAnimation::ViewQuadrant(h, cam), QuadrantFromAngle(h, cam))
                    << h.x << " " << h.z;
        }
        // Along the camera's own axes, both signs of zero.
        for (glm::vec3 h : {glm::vec3(0.f, 0, 1), glm::vec3(-0.f, 0, -1), glm::vec3(1, 0, 0.f),
                            glm::vec3(1, 0, -0.f), glm::vec3(-1, 0, 0.f), glm::vec3(-1, 0, -0.f)})
            EXPECT_EQ(CreepSpriteAnimation::ViewQuadrant(h, cam), QuadrantFromAngle(h, cam));
    }
}

}  // namespace
