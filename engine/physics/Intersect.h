// Overlap and ray tests between the collision shapes. Touching counts as overlapping.
#pragma once
#include "engine/physics/Shapes.h"

namespace engine::intersect {

bool SphereSphere(const Sphere& a, const Sphere& b);
bool SphereObb(const Sphere& s, const Obb& box);
bool ObbObb(const Obb& a, const Obb& b);
glm::vec3 ClosestPointOnObb(const Obb& box, const glm::vec3& p);

// Ray tests give the entry distance and the outward surface normal there. A ray that starts
// inside the shape does not hit it, so a cast never reports the collider it begins in.
bool RaySphere(const Ray& ray, const Sphere& s, float maxDistance, float& distance,
               glm::vec3& normal);
bool RayObb(const Ray& ray, const Obb& box, float maxDistance, float& distance, glm::vec3& normal);

}  // namespace engine::intersect
