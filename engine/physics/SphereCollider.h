// A sphere around the object, scaled by the largest axis of the object's world scale.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.f};  // local offset
    float radius = 0.5f;

    Sphere WorldSphere() const;

    bool Overlaps(const Sphere& s) const override;
    bool Overlaps(const Obb& box) const override;
    bool Overlaps(const Collider& other) const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
