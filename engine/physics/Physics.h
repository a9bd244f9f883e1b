// Scene queries over the live colliders (brute force, in registration order) and the table of
// layer pairs that do not collide.
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Colliders on a layer in `mask` that touch or overlap the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t mask = LayerMask::kEverything);
    // Nearest collider on a layer in `mask` hit within `maxDistance`; ties go to the collider
    // registered first. A zero direction hits nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t mask = LayerMask::kEverything);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              uint32_t mask = LayerMask::kEverything);

    // The queries above go by mask only; this table decides which colliders may touch.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Two live colliders whose layers may collide and whose shapes overlap.
    static bool CheckCollision(const Collider* a, const Collider* b);

    // Every layer pair collides again (tests, new match).
    static void ResetSettings();

  private:
    // Row n: the layers that layer n ignores.
    static inline std::array<uint32_t, LayerMask::kLayerCount> ignored_{};
};

}  // namespace engine
