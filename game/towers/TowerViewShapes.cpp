/*
 * Turns plates, boxes and pyramids, given in the frame of a tile, into coloured quads and
 * triangles in the world batch. Box and Pyramid build their sides from the two axes of the frame,
 * leave out those that look away from the camera and shade the others by the angle to one fixed
 * light. Plate and Rect draw the colour as given, so Box lights its top before handing it to
 * Plate.
 */
#include "game/towers/TowerViewShapes.h"

#include <algorithm>

namespace Zorvat {
namespace {
// Light from the upper left of the usual view.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.5f, 1.f, -0.7f));
}  // namespace

engine::Color TowerViewShapes::Lit(engine::Color c, const glm::vec3& normal) const {
    // Normalised here because Pyramid passes a raw cross product, so the normal must not be zero.
    // Brightness runs from 0.55 for a face turned away from the light to 1 for one facing it.
    const float d = std::max(glm::dot(glm::normalize(normal), kLight), 0.f);
    return c.Scaled(0.55f + 0.45f * d);
}

bool TowerViewShapes::Faces(const glm::vec3& centre, const glm::vec3& normal) const {
    // Only the sign counts, so the normal may have any length; a face seen exactly edge-on is left
    // out.
    return glm::dot(normal, cam_.position - centre) > 0.f;
}

void TowerViewShapes::Plate(const TowerFrame& f, float x, float z, float y, float half,
                            engine::Color c) {
    b_.Quad(f.At(x - half, y, z - half), f.At(x + half, y, z - half), f.At(x + half, y, z + half),
            f.At(x - half, y, z + half), c);
}

void TowerViewShapes::Rect(const TowerFrame& f, float x, float z, float y, float hx, float hz,
                           engine::Color c) {
    b_.Quad(f.At(x - hx, y, z - hz), f.At(x + hx, y, z - hz), f.At(x + hx, y, z + hz),
            f.At(x - hx, y, z + hz), c);
}

void TowerViewShapes::Box(const TowerFrame& f, float x, float z, float half, float y0, float y1,
                          engine::Color c) {
    const glm::vec3 sides[4] = {f.ax, -f.ax, f.az, -f.az};
    // The offsets along n and t are added outside At, so they need the frame's scale applied by
    // hand.
    const float h = half * f.k;
    for (const glm::vec3& n : sides) {
        // The two corners of this side, seen from outside.
        const glm::vec3 t = glm::cross(glm::vec3(0, 1, 0), n);
        const glm::vec3 mid = f.At(x, (y0 + y1) * 0.5f, z) + n * h;
        if (!Faces(mid, n)) continue;
        const glm::vec3 a = f.At(x, 0.f, z) + n * h + t * h;
        const glm::vec3 b = f.At(x, 0.f, z) + n * h - t * h;
        const glm::vec3 lo(0, y0 * f.k, 0), hi(0, y1 * f.k, 0);
        b_.Quad(a + lo, b + lo, b + hi, a + hi, Lit(c, n));
    }
    Plate(f, x, z, y1, half, Lit(c, glm::vec3(0, 1, 0)));
}

void TowerViewShapes::Pyramid(const TowerFrame& f, float x, float z, float half, float y0, float y1,
                              engine::Color c) {
    const glm::vec3 apex = f.At(x, y1, z);
    const glm::vec3 sides[4] = {f.ax, -f.ax, f.az, -f.az};
    const float h = half * f.k;
    for (const glm::vec3& n : sides) {
        const glm::vec3 t = glm::cross(glm::vec3(0, 1, 0), n);
        const glm::vec3 a = f.At(x, y0, z) + n * h + t * h;
        const glm::vec3 b = f.At(x, y0, z) + n * h - t * h;
        const glm::vec3 normal = glm::cross(b - a, apex - a);
        // With the apex above the base the cross product points inwards, so it is turned to the
        // side of n; the facing test and the shading both need the outward normal.
        const glm::vec3 out = glm::dot(normal, n) < 0.f ? -normal : normal;
        if (!Faces((a + b + apex) / 3.f, out)) continue;
        const glm::vec3 tri[3] = {a, b, apex};
        b_.Polygon(tri, 3, Lit(c, out));
    }
}

}  // namespace Zorvat
