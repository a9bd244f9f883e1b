/*
 * Reduces the collider to a world sphere for each test and passes it to the intersect functions
 * or, for another collider, to that collider's own overload.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/Intersect.h"

namespace engine {

Sphere SphereCollider::WorldSphere() const {
    // The largest absolute axis keeps the shape a sphere under uneven scale: radius 0.5 at scale
    // (1, -3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(WorldScale());
    return {WorldPoint(center), radius * std::max(s.x, std::max(s.y, s.z))};
}

bool SphereCollider::Overlaps(const Sphere& s) const {
    return intersect::SphereSphere(WorldSphere(), s);
}

bool SphereCollider::Overlaps(const Obb& box) const {
    return intersect::SphereObb(WorldSphere(), box);
}

bool SphereCollider::Overlaps(const Collider& other) const {
    return other.Overlaps(WorldSphere());
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    float t = 0.f;
    glm::vec3 n(0.f);
    if (!intersect::RaySphere(ray, WorldSphere(), maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.origin + t * ray.direction;
    hit.normal = n;
    return true;
}

}  // namespace engine
