#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/WorldBatch.h"
#include "engine/render/null/NullRenderer.h"

namespace {
engine::Camera Oblique() {
    engine::Camera cam;
    cam.position = {4.f, 30.f, -20.f};
    cam.target = {4.f, 0.f, 5.f};
    cam.viewport = {1280.f, 720.f};
    return cam;
}
}  // namespace

TEST(Camera, GroundUnderAScreenPointProjectsBackToIt) {
    const engine::Camera cam = Oblique();
    for (glm::vec2 s :
         {glm::vec2(640, 360), glm::vec2(10, 15), glm::vec2(1270, 700), glm::vec2(300, 650)}) {
        const auto ground = cam.ScreenToGround(s, 0.5f);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(ground->y, 0.5f, 1e-4f);
        bool behind = true;
        const glm::vec2 back = cam.WorldToScreen(*ground, &behind);
        EXPECT_FALSE(behind);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
    }
    // The look-at point is the centre of the screen; farther ground is higher up the screen.
    const glm::vec2 c = cam.WorldToScreen(cam.target);
    EXPECT_NEAR(c.x, 640.f, 0.01f);
    EXPECT_NEAR(c.y, 360.f, 0.01f);
    EXPECT_LT(cam.WorldToScreen({4.f, 0.f, 15.f}).y, c.y);
}

TEST(Camera, PointsBehindAndRaysUpwardAreReported) {
    const engine::Camera cam = Oblique();
    bool behind = false;
    cam.WorldToScreen({4.f, 40.f, -40.f}, &behind);
    EXPECT_TRUE(behind);
    // The sky: a ray that leaves the ground plane never meets it.
    EXPECT_FALSE(engine::Camera::IntersectPlaneY({{0, 5, 0}, {0, 1, 0}}, 0.f).has_value());
    EXPECT_FALSE(engine::Camera::IntersectPlaneY({{0, 5, 0}, {1, 0, 0}}, 0.f).has_value());
}

TEST(Camera, BillboardsShrinkWithDistance) {
    const engine::Camera cam = Oblique();
    const float nearPx = cam.PixelsPerUnitAt({4.f, 0.f, -5.f});
    const float farPx = cam.PixelsPerUnitAt({4.f, 0.f, 25.f});
    EXPECT_GT(nearPx, farPx * 1.5f);
    // Two ground points one unit apart across the screen at the focus are that many pixels apart.
    const float measured =
        cam.WorldToScreen({3.5f, 0.f, 5.f}).x - cam.WorldToScreen({4.5f, 0.f, 5.f}).x;
    EXPECT_NEAR(std::abs(measured), cam.PixelsPerUnitAt(cam.target), 0.5f);
}

TEST(WorldBatch, GroundReachingBehindTheCameraIsClippedNotFlipped) {
    const engine::Camera cam = Oblique();
    engine::WorldBatch batch(cam);
    // A huge ground quad, much of it behind the camera.
    batch.Quad({-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}, {});
    ASSERT_GE(batch.vertices().size(), 3u);
    ASSERT_EQ(batch.vertices().size() % 3, 0u);
    bool coversCentre = false;
    for (size_t i = 0; i < batch.vertices().size(); i += 3) {
        const glm::vec2 a = batch.vertices()[i].pos, b = batch.vertices()[i + 1].pos,
                        c = batch.vertices()[i + 2].pos;
        for (const glm::vec2& p : {a, b, c}) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // Clipped ground lies below the horizon, never folded above it.
            EXPECT_GT(p.y, -1e5f);
        }
        auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const glm::vec2 m(640, 360);
        const float s1 = side(a, b, m), s2 = side(b, c, m), s3 = side(c, a, m);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) coversCentre = true;
    }
    EXPECT_TRUE(coversCentre);

    // Wholly behind the camera: nothing at all.
    engine::WorldBatch behind(cam);
    behind.Quad({-5, 0, -120}, {5, 0, -120}, {5, 0, -100}, {-5, 0, -100}, {});
    behind.Line({0, 0, -120}, {0, 0, -100}, {});
    behind.BillboardDisc({0, 0, -120}, 1.f, {});
    EXPECT_TRUE(behind.vertices().empty());
    engine::NullRenderer r;
    batch.Flush(r);
    EXPECT_GT(r.triangles, 0);
    EXPECT_TRUE(batch.vertices().empty());
}
