#include "game/scene/MapView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"

namespace Zorvat {
namespace {
using engine::Color;
using engine::WorldBatch;

// Ground reaches well past the camera bounds, so its edge never shows.
constexpr float kGroundMargin = 150.f;

void DrawGround(WorldBatch& b, const MapData& m) {
    const glm::vec2 lo = m.camera.min - kGroundMargin, hi = m.camera.max + kGroundMargin;
    b.Quad({lo.x, 0, lo.y}, {hi.x, 0, lo.y}, {hi.x, 0, hi.y}, {lo.x, 0, hi.y}, m.theme.ground);
}

// Small chevrons along the centre line show which way the creeps walk.
void DrawDirectionMarks(WorldBatch& b, const std::vector<glm::vec3>& route, Color c, float px) {
    constexpr float kSpacing = 6.f, kSize = 0.45f;
    constexpr int kMaxMarksPerLeg = 4096;
    float carry = kSpacing * 0.5f;
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::vec3 a = route[i - 1], d = route[i] - a;
        const float len = glm::length(d);
        if (len < 1e-4f) continue;
        const glm::vec3 dir = d / len, side(-dir.z, 0.f, dir.x);
        // Counted in whole marks: a float distance that stops growing can never hang the loop.
        const int marks = len > carry ? static_cast<int>(std::ceil((len - carry) / kSpacing)) : 0;
        float s = carry;
        for (int k = 0; k < marks && k < kMaxMarksPerLeg; ++k) {
            s = carry + static_cast<float>(k) * kSpacing;
            const glm::vec3 tip = a + dir * (s + kSize * 0.5f);
            const glm::vec3 back = tip - dir * kSize;
            b.Line(back + side * kSize, tip, c, px);
            b.Line(back - side * kSize, tip, c, px);
        }
        s = carry + static_cast<float>(marks) * kSpacing;
        carry = s - len;
    }
}

void DrawPath(WorldBatch& b, const MapData& m, float px) {
    const auto route = m.LapRoute();
    b.Band(route, m.pathWidth + 0.5f, m.theme.path.Scaled(0.72f));
    b.Band(route, m.pathWidth, m.theme.path);
    DrawDirectionMarks(b, route, m.theme.path.Scaled(0.85f), std::max(1.f, px * 0.12f));
    // The spawn point, where creeps enter the map.
    b.GroundRing(route.front(), m.pathWidth * 0.75f, 0.3f, m.theme.accent);
}

void DrawPlatform(WorldBatch& b, const MapPlatform& p, const MapTheme& t, float px) {
    const auto corners = p.Corners();
    const glm::vec3 ax = (corners[1] - corners[0]) / static_cast<float>(p.columns);
    const glm::vec3 az = (corners[3] - corners[0]) / static_cast<float>(p.rows);
    // A darker rim a little outside the tiles gives the platform an edge.
    const glm::vec3 ex = glm::normalize(ax) * 0.3f, ez = glm::normalize(az) * 0.3f;
    b.Quad(corners[0] - ex - ez, corners[1] + ex - ez, corners[2] + ex + ez, corners[3] - ex + ez,
           t.grid.Scaled(0.8f));
    b.Polygon(corners, t.platform);
    const float lineWidth = std::max(1.f, px * 0.07f);
    for (int c = 1; c < p.columns; ++c)
        b.Line(corners[0] + ax * static_cast<float>(c), corners[3] + ax * static_cast<float>(c),
               t.grid, lineWidth);
    for (int r = 1; r < p.rows; ++r)
        b.Line(corners[0] + az * static_cast<float>(r), corners[1] + az * static_cast<float>(r),
               t.grid, lineWidth);
}
}  // namespace

void MapView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    WorldBatch b(cam);
    // Line widths follow the zoom, measured at the focus of the view.
    const float px = cam.PixelsPerUnitAt(cam.target);
    DrawGround(b, map_);
    for (const MapLake& lake : map_.lakes) {
        b.GroundDisc(lake.centre, lake.radius + 0.6f, map_.theme.lake.Scaled(0.7f));
        b.GroundDisc(lake.centre, lake.radius, map_.theme.lake);
    }
    DrawPath(b, map_, px);
    for (const MapPlatform& p : map_.platforms) DrawPlatform(b, p, map_.theme, px);
    b.Flush(r);
}

}  // namespace Zorvat
