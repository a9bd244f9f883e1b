/*
 * Tests pairs of world-space shapes, and rays against them, as functions that keep no state. The
 * sphere-box test reduces to a closest-point search, the box-box test looks for a separating axis,
 * and the ray tests solve for the entry distance. They rely on unit box axes and a unit ray
 * direction, because dot products are taken directly as distances. The ray tests write their
 * outputs only when they return true.
 */
#include "engine/physics/Intersect.h"

#include <cmath>
#include <limits>

namespace engine::intersect {

bool SphereSphere(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

glm::vec3 ClosestPointOnObb(const Obb& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        // Clamping to the half extent leaves a point inside the box where it is, so SphereObb then
        // sees distance 0.
        const float dist = glm::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
        q += dist * box.axis[i];
    }
    return q;
}

bool SphereObb(const Sphere& s, const Obb& box) {
    const glm::vec3 d = ClosestPointOnObb(box, s.center) - s.center;
    return glm::dot(d, d) <= s.radius * s.radius;
}

// Separating axes: the 3 + 3 face normals and the 9 edge cross products.
bool ObbObb(const Obb& a, const Obb& b) {
    // The epsilon keeps near-parallel edges from producing a false separating axis.
    constexpr float kEps = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + kEps;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        // The centre offset is already in a's frame; this projects it onto b's axis j.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a.axis[i] cross b.axis[j], perpendicular to both, so the half extents
            // along those two edges add nothing to the radii.
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

bool RaySphere(const Ray& ray, const Sphere& s, float maxDistance, float& distance,
               glm::vec3& normal) {
    const glm::vec3 m = ray.origin - s.center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.f) return false;             // starts inside
    if (c > 0.f && b > 0.f) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.f) return false;
    // The smaller root is the entry: 5 units out, radius 1, aimed at the centre gives b = -5, c =
    // 24, disc = 1 and t = 4. A start on the surface gives 0.
    const float t = std::max(0.f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    const glm::vec3 n = ray.origin + t * ray.direction - s.center;
    const float len = glm::length(n);
    normal = len > 0.f ? n / len : -ray.direction;
    return true;
}

bool RayObb(const Ray& ray, const Obb& box, float maxDistance, float& distance, glm::vec3& normal) {
    const glm::vec3 rel = ray.origin - box.center;
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    glm::vec3 entryNormal = -ray.direction;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, box.axis[i]);
        const float dir = glm::dot(ray.direction, box.axis[i]);
        if (std::abs(dir) < 1e-9f) {
            if (std::abs(o) > box.half[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        // Distances to the slab's two faces: o = -3, half 1 and dir 1 give 2 and 4.
        float t1 = (-box.half[i] - o) / dir;
        float t2 = (box.half[i] - o) / dir;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box only once it has entered all the slabs, so the latest entry counts
        // and its face gives the normal.
        if (t1 > tMin) {
            tMin = t1;
            entryNormal = dir > 0.f ? -box.axis[i] : box.axis[i];
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (tMin < 0.f || tMin > maxDistance) return false;  // starts inside, behind, or too far
    distance = tMin;
    normal = entryNormal;
    return true;
}

}  // namespace engine::intersect
