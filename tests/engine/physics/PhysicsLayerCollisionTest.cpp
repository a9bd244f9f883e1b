// The layer-pair collision table and collider-against-collider checks.
#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using engine::Collider;
using engine::Physics;
using zorvat_test::Layers;

namespace {

// Checks when two colliders count as colliding, which depends on their layers, their state and
// their shapes. The table of ignored layer pairs is shared state in Physics: tests write to it,
// then read it back directly or see its effect through CheckCollision. Shapes are placed with the
// scene helpers and checked without stepping a frame. Overlap queries serve as the contrast, since
// they do not consult the table.
class PhysicsLayerCollision : public zorvat_test::PhysicsTestScene {};

TEST_F(PhysicsLayerCollision, IgnoringIsSymmetricAndResetClearsIt) {
    Physics::IgnoreLayerCollision(Layers::kShootObject, Layers::kCreep);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kCreep, Layers::kShootObject));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kShootObject, Layers::kCreep));
    // Ignoring a pair of different layers must not spill over to either layer paired with itself.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kShootObject, Layers::kShootObject));

    // Cleared with the arguments swapped, so both orders must refer to the same entry.
    Physics::IgnoreLayerCollision(Layers::kCreep, Layers::kShootObject, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kShootObject, Layers::kCreep));

    Physics::IgnoreLayerCollision(Layers::kCreep, Layers::kCreep);
    Physics::ResetSettings();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::kCreep, Layers::kCreep));
}

TEST_F(PhysicsLayerCollision, OutOfRangeLayersAreNeverIgnored) {
    Physics::IgnoreLayerCollision(-1, 32);
    // Valid layers run from 0 to 31. If 32 wrapped round to 0, this call would ignore the pair (0,
    // 0), which the loop below would catch.
    Physics::IgnoreLayerCollision(32, 0);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 32));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(32, 0));
    for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer)
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, layer)) << layer;
}

TEST_F(PhysicsLayerCollision, ShootObjectsPassThroughEachOtherButStillHitCreeps) {
    Physics::IgnoreLayerCollision(Layers::kShootObject, Layers::kShootObject);
    // All three spheres overlap: the shots are 0.5 apart and the creep is 0.5 and about 0.707 from
    // them, against a radius sum of 1. Only the table can separate the shots.
    Collider* shotA = MakeSphere("shotA", {0, 0, 0}, 0.5f, Layers::kShootObject);
    Collider* shotB = MakeSphere("shotB", {0.5f, 0, 0}, 0.5f, Layers::kShootObject);
    Collider* creep = MakeSphere("creep", {0, 0.5f, 0}, 0.5f, Layers::kCreep);

    EXPECT_FALSE(Physics::CheckCollision(shotA, shotB));
    EXPECT_TRUE(Physics::CheckCollision(shotA, creep));
    EXPECT_TRUE(Physics::CheckCollision(creep, shotB));
    // Queries go by mask alone and still see both shots.
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 0}, 0.1f, engine::LayerMask::Of(Layers::kShootObject)).size(),
        2u);
}

TEST_F(PhysicsLayerCollision, CheckCollisionNeedsTwoDistinctLiveOverlappingColliders) {
    Collider* a = MakeSphere("a", {0, 0, 0}, 0.5f, Layers::kCreep);
    Collider* b = MakeSphere("b", {1, 0, 0}, 0.5f, Layers::kCreep);  // touching
    Collider* apart = MakeSphere("apart", {3, 0, 0}, 0.5f, Layers::kCreep);
    EXPECT_TRUE(Physics::CheckCollision(a, b));
    EXPECT_FALSE(Physics::CheckCollision(a, apart));
    // A collider overlaps itself by shape, so this has to be ruled out by identity.
    EXPECT_FALSE(Physics::CheckCollision(a, a));
    EXPECT_FALSE(Physics::CheckCollision(a, nullptr));
    // The same pair collided a moment ago, so being inactive is the only difference.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::CheckCollision(a, b));
}

TEST_F(PhysicsLayerCollision, BoxesCollideOnlyOnceTurnedIntoEachOther) {
    // Unit half-extent boxes 2.3 apart have a 0.3 gap; turning one 45° brings its corner
    // √2 ≈ 1.414 out, into the other.
    Collider* a = MakeBox("a", {0, 0, 0}, {2, 2, 2}, 0.f, Layers::kTower);
    Collider* b = MakeBox("b", {2.3f, 0, 0}, {2, 2, 2}, 0.f, Layers::kTower);
    EXPECT_FALSE(Physics::CheckCollision(a, b));
    // The turned corner reaches x = 2.3 - 1.414 = 0.886, past the other box's face at 1. No frame
    // is stepped, so the check must use the current transform.
    b->transform()->SetEulerAngles({0, 45, 0});
    EXPECT_TRUE(Physics::CheckCollision(a, b));
    EXPECT_TRUE(Physics::CheckCollision(b, a));
}

TEST_F(PhysicsLayerCollision, SphereAgainstTurnedBox) {
    Collider* box = MakeBox("diamond", {0, 0, 0}, {2, 2, 2}, 45.f, Layers::kTower);
    // The sphere reaches in to x = 1.6 - 0.2 = 1.4, just inside the corner. Moved to 1.7 it
    // reaches only 1.5 and misses. An unturned box, with its face at 1, would be missed both
    // times.
    Collider* s = MakeSphere("s", {1.6f, 0, 0}, 0.2f, Layers::kCreep);  // corner at 1.414
    EXPECT_TRUE(Physics::CheckCollision(s, box));
    EXPECT_TRUE(Physics::CheckCollision(box, s));
    s->transform()->SetPosition({1.7f, 0, 0});
    EXPECT_FALSE(Physics::CheckCollision(s, box));
}

}  // namespace
