/*
 * Builds a world Obb from the local centre, size and the object's transform afresh for every test,
 * and leaves the geometry to the intersect functions.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Intersect.h"

namespace engine {

Obb BoxCollider::WorldBox() const {
    const glm::quat rot = transform()->rotation();
    Obb box;
    box.center = WorldPoint(center);
    box.axis[0] = rot * glm::vec3(1.f, 0.f, 0.f);
    box.axis[1] = rot * glm::vec3(0.f, 1.f, 0.f);
    box.axis[2] = rot * glm::vec3(0.f, 0.f, 1.f);
    // abs keeps the extents positive under a mirroring scale: size 2 at scale -3 gives half 3.
    box.half = glm::abs(size * WorldScale()) * 0.5f;
    return box;
}

bool BoxCollider::Overlaps(const Sphere& s) const {
    return intersect::SphereObb(s, WorldBox());
}

bool BoxCollider::Overlaps(const Obb& box) const {
    return intersect::ObbObb(WorldBox(), box);
}

// The other collider's own overload picks the test for its shape.
bool BoxCollider::Overlaps(const Collider& other) const {
    return other.Overlaps(WorldBox());
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float t = 0.f;
    glm::vec3 n(0.f);
    if (!intersect::RayObb(ray, WorldBox(), maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + t * ray.direction;
    hit.normal = n;
    return true;
}

}  // namespace engine
