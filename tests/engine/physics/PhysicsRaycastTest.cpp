// Ray casts: nearest hit, distance limit, mask, oriented boxes, sorted RaycastAll.
#include <cmath>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using zorvat_test::Layers;
using engine::RaycastHit;

namespace {

// Casts rays at spheres and boxes whose entry points can be worked out by hand. Raycast fills in
// the nearest hit, while RaycastAll returns the hits sorted by distance; both accept a distance
// limit and a layer mask. Colliders are often created in an order that differs from their
// distance, so a result that merely followed registration would fail. Distances run from the ray's
// origin to the point where it enters the surface.
class PhysicsRaycast : public zorvat_test::PhysicsTestScene {};

constexpr glm::vec3 kForward{0, 0, 1};

TEST_F(PhysicsRaycast, PicksTheNearestHitWhateverTheRegistrationOrder) {
    // Registered first although it is farther away, so returning the first match would pick the
    // wrong one.
    MakeSphere("far", {0, 0, 10}, 0.5f, Layers::kCreep);
    Collider* nearer = MakeSphere("near", {0, 0, 5}, 0.5f, Layers::kCreep);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.collider, nearer);
    // The ray enters at the front of the sphere, 5 - 0.5 = 4.5, and the normal points back towards
    // the origin.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
}

TEST_F(PhysicsRaycast, MaxDistanceIsInclusiveAndMeasuredInWorldUnits) {
    MakeSphere("s", {0, 0, 5}, 0.5f, Layers::kCreep);
    RaycastHit hit;
    // Just short of the surface at 4.5; the next cast, limited to exactly 4.5, must hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 4.4f));
    // A long direction vector does not stretch the distance.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 10}, hit, 4.5f));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // A zero vector cannot be normalised, so it has to give a miss. The cast after it points away,
    // and a sphere behind the origin must not count.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, -kForward, hit));
}

TEST_F(PhysicsRaycast, MaskSkipsNearerCollidersOnOtherLayers) {
    MakeSphere("tower", {0, 0, 3}, 0.5f, Layers::kTower);
    Collider* creep = MakeSphere("creep", {0, 0, 8}, 0.5f, Layers::kCreep);
    RaycastHit hit;
    // The tower's surface at 2.5 comes first on the ray, so the mask has to apply before the
    // nearest hit is chosen.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, Physics::kInfinity,
                                 LayerMask::Of(Layers::kCreep)));
    EXPECT_EQ(hit.collider, creep);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, Physics::kInfinity,
                                  LayerMask::Of(Layers::kFlyingCreep)));
}

TEST_F(PhysicsRaycast, SkipsInactiveColliders) {
    Collider* nearer = MakeSphere("near", {0, 0, 3}, 0.5f, Layers::kCreep);
    Collider* far = MakeSphere("far", {0, 0, 8}, 0.5f, Layers::kCreep);
    // With the nearer sphere inactive, the ray must carry on to the one behind it.
    nearer->gameObject()->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsRaycast, RayStartingInsideAColliderPassesThroughIt) {
    MakeSphere("around", {0, 0, 0}, 2.f, Layers::kTerrain);
    // The ray leaves this box at about z = 1.73 and the sphere at z = 2. Neither exit may be
    // reported, so the first hit is the sphere ahead, entered at 5.5.
    MakeBox("boxAround", {0, 0, 0}, {3, 3, 3}, 30.f, Layers::kTerrain);
    Collider* ahead = MakeSphere("ahead", {0, 0, 6}, 0.5f, Layers::kTerrain);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_EQ(hit.collider, ahead);
}

TEST_F(PhysicsRaycast, HitsTheFaceOfABoxTurnedFortyFiveDegrees) {
    // Seen from above the box is the diamond |x| + |z| <= √2; a ray along +x at z = 0.5 enters
    // it at x = -(√2 - 0.5) through the face whose outward normal is (-1, 0, 1) / √2.
    Collider* box = MakeBox("diamond", {0, 0, 0}, {2, 2, 2}, 45.f, Layers::kTower);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0.5f}, {1, 0, 0}, hit));
    const float s = std::sqrt(2.f);
    EXPECT_EQ(hit.collider, box);
    // Entry is at x ≈ -0.914, so the distance from -5 is about 4.086.
    EXPECT_NEAR(hit.distance, 5.f - (s - 0.5f), 1e-5f);
    EXPECT_NEAR(hit.point.x, -(s - 0.5f), 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.f / s, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0.f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 1.f / s, 1e-5f);

    // Passing beyond the corner at z = 1.5 misses, though an unturned box would span it in x.
    EXPECT_FALSE(Physics::Raycast({-5, 0, 1.5f}, {1, 0, 0}, hit));
}

TEST_F(PhysicsRaycast, RaycastAllListsEveryHitNearestFirst) {
    Collider* far = MakeSphere("far", {0, 0, 9}, 0.5f, Layers::kCreep);
    Collider* nearer = MakeSphere("near", {0, 0, 3}, 0.5f, Layers::kCreep);
    Collider* box = MakeBox("mid", {0, 0, 6}, {1, 1, 1}, 0.f, Layers::kTower);
    // Lies 5 units to the side of the ray, so it must not appear among the three hits.
    MakeSphere("offAxis", {5, 0, 6}, 0.5f, Layers::kCreep);

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, kForward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, nearer);
    EXPECT_EQ(all[1].collider, box);
    EXPECT_EQ(all[2].collider, far);
    // The box is 1 unit wide, so its front face is at 6 - 0.5.
    EXPECT_FLOAT_EQ(all[1].distance, 5.5f);

    // The limit of 6 drops the far sphere, entered at 8.5, and the mask drops the box at 5.5,
    // which leaves the near sphere entered at 2.5.
    const std::vector<RaycastHit> limited =
        Physics::RaycastAll({0, 0, 0}, kForward, 6.f, LayerMask::Of(Layers::kCreep));
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(limited[0].collider, nearer);
}

}  // namespace
