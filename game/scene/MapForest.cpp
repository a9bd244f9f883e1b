/*
 * Scatters trees by seeded random tries and draws them as shaded discs. The constructor only keeps
 * a copy of the map; Place, run by both Draw and trees(), turns it into the tree list once, then
 * drops it. A try fails if Blocked rejects the spot or an earlier tree stands too close.
 */
#include "game/scene/MapForest.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"

namespace Zorvat {
namespace {
// A tiny generator of our own, so the layout never depends on the standard library's version.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

constexpr float kSpread = 14.f;  // trees reach this far past the camera bounds
}  // namespace

bool MapForest::Blocked(const MapData& map, const glm::vec3& p, float radius) {
    if (map.DistanceToPath(p) < map.pathWidth * 0.5f + radius + 0.6f) return true;
    for (const MapLake& lake : map.lakes)
        if (glm::length(p - lake.centre) < lake.radius + radius + 0.6f) return true;
    for (const MapPlatform& pl : map.platforms) {
        // Distance test in the platform's own frame.
        const float a = glm::radians(-pl.yaw);
        const glm::vec3 d = p - pl.centre;
        const float lx = d.x * std::cos(a) + d.z * std::sin(a);
        const float lz = -d.x * std::sin(a) + d.z * std::cos(a);
        // Half sizes grown by the crown's radius and a gap; height plays no part in this test.
        const float hx = pl.columns * MapData::kTileSize * 0.5f + radius + 0.8f;
        const float hz = pl.rows * MapData::kTileSize * 0.5f + radius + 0.8f;
        if (std::abs(lx) < hx && std::abs(lz) < hz) return true;
    }
    return false;
}

MapForest::MapForest(const MapData& map) : unplaced_(map), foliage_(map.theme.foliage) {
    order = kOrder;
    sameForCamera = true;  // drawn again only when the camera moves
}

void MapForest::Place() {
    if (!unplaced_) return;
    const MapData& map = *unplaced_;
    Lcg rng{map.decorSeed * 2654435761u + 1u};
    const glm::vec2 lo = map.camera.min - kSpread, hi = map.camera.max + kSpread;
    // Bounded attempts: a crowded map simply gets fewer trees.
    for (int attempt = 0; attempt < map.trees * 20 && static_cast<int>(trees_.size()) < map.trees;
         ++attempt) {
        Tree t;
        // Each try takes four numbers in this order, even when it is then rejected, so adding or
        // moving a draw changes the layout a seed gives.
        t.base = {rng.Range(lo.x, hi.x), 0.f, rng.Range(lo.y, hi.y)};
        t.radius = rng.Range(0.9f, 1.7f);
        t.shade = rng.Range(0.8f, 1.15f);
        if (Blocked(map, t.base, t.radius)) continue;
        // Crowns may overlap a little: two of radius 1 must stand at least 1.6 apart.
        const bool crowded = std::any_of(trees_.begin(), trees_.end(), [&](const Tree& o) {
            return glm::distance(o.base, t.base) < (o.radius + t.radius) * 0.8f;
        });
        if (!crowded) trees_.push_back(t);
    }
    // Comes last because `map` refers into it; once empty, later calls return at once.
    unplaced_.reset();
}

void MapForest::Draw(engine::Renderer& r, const engine::Camera& cam) {
    Place();
    order_.resize(trees_.size());
    // Indices are sorted instead of the trees, which keep their placement order; farther ones come
    // first so that nearer crowns cover them.
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        return cam.Depth(trees_[a].base) > cam.Depth(trees_[b].base);
    });
    engine::WorldBatch b(cam);
    const engine::Color shadow = foliage_.Scaled(0.55f).WithAlpha(150);
    for (size_t i : order_) {
        const Tree& t = trees_[i];
        // Shadow on the ground, then a round crown standing on it, lit from above.
        b.GroundDisc(t.base + glm::vec3(0.35f, 0.f, 0.35f), t.radius * 0.95f, shadow, 16);
        const glm::vec3 crown = t.base + glm::vec3(0.f, t.radius * 1.1f, 0.f);
        b.BillboardDisc(crown, t.radius, foliage_.Scaled(0.8f * t.shade));
        // The raised smaller discs stay within the crown: 0.25 + 0.72 is 0.97 of its radius, 0.45
        // + 0.35 is 0.8.
        b.BillboardDisc(crown + glm::vec3(0.f, t.radius * 0.25f, 0.f), t.radius * 0.72f,
                        foliage_.Scaled(1.05f * t.shade));
        b.BillboardDisc(crown + glm::vec3(0.f, t.radius * 0.45f, 0.f), t.radius * 0.35f,
                        foliage_.Scaled(1.3f * t.shade));
    }
    b.Flush(r);
}

}  // namespace Zorvat
