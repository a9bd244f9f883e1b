// Shared set-up for the physics tests: a clean engine and layer table, and collider builders.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace zorvat_test {

// Layer numbers for these tests: any of 0..31 would do, the engine gives them no meaning.
struct Layers {
    static constexpr int kTerrain = 26;
    static constexpr int kShootObject = 28;
    static constexpr int kTower = 29;
    static constexpr int kFlyingCreep = 30;
    static constexpr int kCreep = 31;
};

class PhysicsTestScene : public ::testing::Test {
  protected:
    // Engine objects and physics settings are reached through static calls, so one test's
    // leftovers would be there for the next. Both are reset before the test as well as after it.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
    }
    // Resetting again here keeps colliders and layer settings from reaching tests that use another
    // fixture.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
    }

    // The fixture keeps no handle to what it builds. The radius is set after the collider is
    // added, so the component briefly exists with its default size.
    static engine::SphereCollider* MakeSphere(const std::string& name, const glm::vec3& pos,
                                              float radius, int layer) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->layer = layer;
        g->transform().SetPosition(pos);
        auto* c = g->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        return c;
    }

    static engine::BoxCollider* MakeBox(const std::string& name, const glm::vec3& pos,
                                        const glm::vec3& size, float yawDegrees, int layer) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->layer = layer;
        g->transform().SetPosition(pos);
        // Only the Y angle is set, so the box turns about the vertical axis: with a yaw of 90, a
        // size of {4, 1, 2} reaches 2 along x and 4 along z.
        g->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->size = size;
        return c;
    }
};

}  // namespace zorvat_test
