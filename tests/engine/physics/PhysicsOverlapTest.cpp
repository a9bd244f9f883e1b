// Overlap-sphere queries: masks and layer 31, live objects only, touching, scale and rotation.
#include <vector>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using zorvat_test::Layers;

namespace {

// Asks which colliders a sphere touches and compares the answer, order included, with the
// colliders the test created. Colliders enter a shared list when they become active and enabled
// and leave it when they stop being so, and queries report matches in that list's order. The tests
// therefore switch objects off and on between queries and watch both membership and order. The
// others vary mask, distance, scale and rotation around the exact point of contact.
class PhysicsOverlap : public zorvat_test::PhysicsTestScene {};

TEST_F(PhysicsOverlap, MaskSelectsLayersAndEverythingKeepsRegistrationOrder) {
    Collider* tower = MakeSphere("tower", {0, 0, 0}, 0.5f, Layers::kTower);
    Collider* creep = MakeSphere("creep", {0.2f, 0, 0}, 0.5f, Layers::kCreep);
    Collider* flyer = MakeSphere("flyer", {0, 0.2f, 0}, 0.5f, Layers::kFlyingCreep);

    // Comparing whole vectors checks the order as well as the members, so the creation order above
    // matters.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Of(Layers::kCreep)),
              std::vector<Collider*>{creep});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f,
                                     LayerMask::Of({Layers::kCreep, Layers::kFlyingCreep})),
              (std::vector<Collider*>{creep, flyer}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f),
              (std::vector<Collider*>{tower, creep, flyer}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::kNothing).empty());
}

TEST_F(PhysicsOverlap, LayerThirtyOneIsTheTopBit) {
    static_assert(LayerMask::Of(31) == 0x80000000u);
    // A shift by 32 or by a negative count is not allowed in a constant expression, so these lines
    // compile only because Of gives an empty mask for such layers without shifting.
    static_assert(LayerMask::Of(32) == 0u && LayerMask::Of(-1) == 0u);
    static_assert(LayerMask::Contains(LayerMask::kEverything, 31));
    static_assert(!LayerMask::Contains(LayerMask::Of(30), 31));

    Collider* creep = MakeSphere("creep", {0, 0, 0}, 0.5f, 31);
    MakeSphere("layer0", {0, 0, 0}, 0.5f, 0);
    // The mask is written as raw bits, so the query is checked without relying on Of. The sphere
    // on layer 0 sits at the same spot and must be left out.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, 0x80000000u), std::vector<Collider*>{creep});
}

TEST_F(PhysicsOverlap, TouchingCountsAndAHairAwayDoesNot) {
    Collider* c = MakeSphere("creep", {2, 0, 0}, 0.5f, Layers::kCreep);
    // The nearest point of the sphere is at x = 2 - 0.5 = 1.5, exactly the query radius.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.5f), std::vector<Collider*>{c});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.49f).empty());

    engine::BoxCollider* box = MakeBox("box", {0, 0, 5}, {2, 2, 2}, 0.f, Layers::kTerrain);
    // The box's face is at z = 5 + 1 = 6, and a radius of 1 from z = 7 just reaches it. From 7.01
    // a gap of 0.01 remains.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7}, 1.f, LayerMask::Of(Layers::kTerrain)),
              std::vector<Collider*>{box});
    EXPECT_TRUE(
        Physics::OverlapSphere({0, 0, 7.01f}, 1.f, LayerMask::Of(Layers::kTerrain)).empty());
}

TEST_F(PhysicsOverlap, InactiveDisabledAndDestroyedCollidersAreSkipped) {
    Collider* a = MakeSphere("a", {0, 0, 0}, 0.5f, Layers::kCreep);
    Collider* b = MakeSphere("b", {0, 0, 0}, 0.5f, Layers::kCreep);
    Collider* c = MakeSphere("c", {0, 0, 0}, 0.5f, Layers::kCreep);

    // One is switched off through its object and the other through the component; both ways must
    // hide it from queries.
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f), std::vector<Collider*>{c});

    // Destroyed objects vanish from queries at once, though they are freed at frame end.
    GameObject::Destroy(c->gameObject());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());
    // This frame frees the destroyed object, so c must not be used from here on.
    engine::Engine::StepHeadless(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());

    // Coming back registers again, after the colliders that stayed.
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    // b comes before a because it was switched on first, although a was created first.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f), (std::vector<Collider*>{b, a}));
}

TEST_F(PhysicsOverlap, ColliderUnderAnInactiveParentIsSkipped) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->layer = Layers::kCreep;
    auto* c = child->AddComponent<engine::SphereCollider>();
    // The child's own active flag is not touched; the parent's state alone takes its collider out
    // and brings it back.
    parent->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());
    parent->SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f), std::vector<Collider*>{c});
}

TEST_F(PhysicsOverlap, ColliderAddedToAnInactiveObjectJoinsWhenActivated) {
    GameObject* g = GameObject::Create("pooled");
    g->SetActive(false);
    // Adding the component does not register it while the object is inactive. Activation does so
    // later, with no further call on the collider.
    auto* c = g->AddComponent<engine::SphereCollider>();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());
    g->SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f), std::vector<Collider*>{c});
}

TEST_F(PhysicsOverlap, SphereScalesByLargestAxisAndOffsetsItsCenter) {
    engine::SphereCollider* s = MakeSphere("s", {10, 0, 0}, 0.5f, Layers::kCreep);
    // The radius takes the largest factor, 0.5 × 3 = 1.5, so the shape stays a sphere under uneven
    // scaling. The centre offset is scaled per axis.
    s->transform()->SetLocalScale({1.f, 3.f, 2.f});
    s->center = {0, 1, 0};  // scaled too: 3 units up
    EXPECT_FLOAT_EQ(s->WorldSphere().radius, 1.5f);
    EXPECT_EQ(s->WorldSphere().center, glm::vec3(10, 3, 0));
    // The sphere reaches 1.5 along z and the query adds 1, so contact ends at 2.5: 2.4 touches and
    // 2.6 does not.
    EXPECT_EQ(Physics::OverlapSphere({10, 3, 2.4f}, 1.f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({10, 3, 2.6f}, 1.f).empty());
}

TEST_F(PhysicsOverlap, BoxRotatedFortyFiveDegreesIsADiamond) {
    // Seen from above, a 2×2 box turned 45° about y spans |x| + |z| <= √2.
    MakeBox("square", {0, 0, 0}, {2, 2, 2}, 0.f, Layers::kTower);
    // Placed 20 units away so that a query near one box cannot pick up the other; d shifts the
    // same test points over to it.
    MakeBox("diamond", {0, 0, 20}, {2, 2, 2}, 45.f, Layers::kTower);
    const glm::vec3 d(0, 0, 20);

    // Out past the square's face, but inside the diamond's corner.
    EXPECT_TRUE(Physics::OverlapSphere({1.3f, 0, 0}, 0.01f).empty());
    // 1.3 lies between the square's face at 1 and the diamond's corner at about 1.414, so the two
    // boxes must give opposite answers.
    EXPECT_EQ(Physics::OverlapSphere(d + glm::vec3(1.3f, 0, 0), 0.01f).size(), 1u);
    // Inside the square's corner, but outside the diamond's edge.
    EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 0.9f}, 0.01f).size(), 1u);
    // |x| + |z| is 1.8 here, more than √2, while both coordinates are below the square's limit of
    // 1.
    EXPECT_TRUE(Physics::OverlapSphere(d + glm::vec3(0.9f, 0, 0.9f), 0.01f).empty());
    // Reaching the diamond's edge from outside: 1.8 / √2 - 1 ≈ 0.2728 away.
    EXPECT_TRUE(Physics::OverlapSphere(d + glm::vec3(0.9f, 0, 0.9f), 0.27f).empty());
    // 0.27 and 0.28 bracket the exact gap, so this also checks the distance to a turned face and
    // not just inside or outside.
    EXPECT_EQ(Physics::OverlapSphere(d + glm::vec3(0.9f, 0, 0.9f), 0.28f).size(), 1u);
}

TEST_F(PhysicsOverlap, EngineResetLeavesNoCollidersBehind) {
    MakeSphere("a", {0, 0, 0}, 0.5f, Layers::kCreep);
    GameObject* hidden = MakeSphere("b", {0, 0, 0}, 0.5f, Layers::kCreep)->gameObject();
    hidden->SetActive(false);
    // The list holds active colliders only, so the hidden one is already missing before the reset.
    ASSERT_EQ(Collider::All().size(), 1u);
    engine::Engine::Reset();
    EXPECT_TRUE(Collider::All().empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.f).empty());
}

TEST_F(PhysicsOverlap, NegativeRadiusFindsNothing) {
    MakeSphere("s", {0, 0, 0}, 0.5f, Layers::kCreep);
    // The query centre is inside the sphere. A test on the squared radius sum would accept this,
    // as (-1 + 0.5)² is 0.25, so a negative radius must be turned away on its own.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    // A zero radius is still valid and works as a point query.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.f).size(), 1u);
}

}  // namespace
