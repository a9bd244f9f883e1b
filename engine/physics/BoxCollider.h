// A box that turns and scales with the object: an oriented box in the world.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.f};  // local offset
    glm::vec3 size{1.f};    // full edge lengths, local

    Obb WorldBox() const;

    bool Overlaps(const Sphere& s) const override;
    bool Overlaps(const Obb& box) const override;
    bool Overlaps(const Collider& other) const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
