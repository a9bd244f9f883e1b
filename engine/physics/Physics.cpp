/*
 * Answers scene queries by walking the collider registry, passing over colliders that are not live
 * or not in the mask before running the shape test. Ray queries normalise the direction first, so
 * distances come out in world units whatever its length. CheckCollision tests a single pair
 * instead and consults the table of ignored layers, which is shared by the whole program and keeps
 * its contents until changed or reset.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool MakeRay(const glm::vec3& origin, const glm::vec3& direction, Ray& ray) {
    const float len = glm::length(direction);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(len > 0.f)) return false;
    ray.origin = origin;
    ray.direction = direction / len;
    return true;
}

bool Queryable(const Collider* c, uint32_t mask) {
    return c->IsLive() && LayerMask::Contains(mask, c->layer());
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t mask) {
    std::vector<Collider*> out;
    if (radius < 0.f) return out;
    const Sphere query{center, radius};
    for (Collider* c : Collider::All())
        if (Queryable(c, mask) && c->Overlaps(query)) out.push_back(c);
    return out;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t mask) {
    Ray ray;
    if (!MakeRay(origin, direction, ray) || maxDistance < 0.f) return false;
    bool found = false;
    for (Collider* c : Collider::All()) {
        if (!Queryable(c, mask)) continue;
        // A record per collider keeps hit at the nearest so far, and untouched when nothing is
        // hit.
        RaycastHit h;
        // Strictly nearer only, so the first registered wins a tie.
        if (c->Raycast(ray, maxDistance, h) && (!found || h.distance < hit.distance)) {
            h.collider = c;
            hit = h;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t mask) {
    std::vector<RaycastHit> out;
    Ray ray;
    if (!MakeRay(origin, direction, ray) || maxDistance < 0.f) return out;
    for (Collider* c : Collider::All()) {
        if (!Queryable(c, mask)) continue;
        RaycastHit h;
        if (!c->Raycast(ray, maxDistance, h)) continue;
        h.collider = c;
        out.push_back(h);
    }
    // The stable sort keeps registration order among equal distances, so the first entry is the
    // one Raycast would return.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return out;
}

// Both rows are written so the argument order does not matter: ignoring 30 and 31 sets bit 31 in
// row 30 and bit 30 in row 31. Invalid layers would index outside the table.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return;
    if (ignore) {
        ignored_[a] |= LayerMask::Of(b);
        ignored_[b] |= LayerMask::Of(a);
    } else {
        ignored_[a] &= ~LayerMask::Of(b);
        ignored_[b] &= ~LayerMask::Of(a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) return false;
    return LayerMask::Contains(ignored_[a], b);
}

bool Physics::CheckCollision(const Collider* a, const Collider* b) {
    if (!a || !b || a == b || !a->IsLive() || !b->IsLive()) return false;
    if (GetIgnoreLayerCollision(a->layer(), b->layer())) return false;
    return a->Overlaps(*b);
}

void Physics::ResetSettings() {
    ignored_.fill(0u);
}

}  // namespace engine
