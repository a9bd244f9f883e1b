/*
 * Holds the pointer to the current renderer and the shape geometry that back ends share. The
 * Append functions turn a shape into plain triangles at the end of a caller's list, and the
 * default primitives build such a list and pass it to the back end's DrawTriangles. Two pixel
 * helpers work on raw RGBA data: one finds the part of an image that shows, the other makes a soft
 * round spot.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/null/NullRenderer.h"

namespace engine {
namespace {
// Not owned: whoever sets it must reset it before that renderer is destroyed.
Renderer* g_current = nullptr;

NullRenderer& Fallback() {
    static NullRenderer fallback;
    return fallback;
}
}  // namespace

Renderer& Renderer::current() {
    return g_current ? *g_current : Fallback();
}
void Renderer::SetCurrent(Renderer* r) {
    g_current = r;
}

int Renderer::CircleSegments(float radius) {
    // The count grows with the square root of the radius: 4 pixels give 8 segments, 100 give 40,
    // and from 256 on it stays at 64. Negative radii become 0 first, since the root would be NaN
    // and its cast to int undefined.
    return std::clamp(static_cast<int>(std::sqrt(std::max(radius, 0.f)) * 4.f), 8, 64);
}

glm::vec4 Renderer::VisibleBounds(int w, int h, const uint32_t* rgba) {
    // Starts as an inverted box, so the first visible pixel sets all four sides and x1 stays -1 if
    // there is none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] &
                0xff000000u) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0.f, 0.f, 0.f, 0.f};  // nothing shows
    // One pixel more on each side: filtering reaches that far into the transparent border.
    const auto u = [w](int x) {
        return static_cast<float>(std::clamp(x, 0, w)) / static_cast<float>(w);
    };
    const auto v = [h](int y) {
        return static_cast<float>(std::clamp(y, 0, h)) / static_cast<float>(h);
    };
    // The far sides add 2: one to get past the last visible pixel, one for the margin. In an image
    // 8 wide with visible columns 2 to 5, u runs from 1/8 to 7/8.
    return {u(x0 - 1), v(y0 - 1), u(x1 + 2), v(y1 + 2)};
}

std::vector<uint32_t> Renderer::SpotPixels(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float half = static_cast<float>(size) * 0.5f;
    // Its rim half a texel in, so filtering at the quad's edge reads only clear texels.
    const float radius = half - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - half,
                                       static_cast<float>(y) + 0.5f - half);
            // Cover falls from 1 to 0 over one pixel centred on the rim: a texel centre exactly at
            // the radius gets 0.5, which is stored as alpha 128.
            const float cover = std::clamp(radius - d + 0.5f, 0.f, 1.f);
            const auto a = static_cast<uint32_t>(std::lround(cover * 255.f));
            // Colour stays white even where alpha is 0, so filtering across the rim blends in no
            // dark fringe.
            px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                (a << 24) | 0x00ffffffu;
        }
    return px;
}

void Renderer::AppendQuad(std::vector<Vertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c,
                          glm::vec2 d, Color col) {
    // Split along the diagonal a-c, so the corners must come in order around the quad.
    out.insert(out.end(), {Vertex{a, col}, Vertex{b, col}, Vertex{c, col}, Vertex{a, col},
                           Vertex{c, col}, Vertex{d, col}});
}

void Renderer::AppendLine(std::vector<Vertex>& out, glm::vec2 a, glm::vec2 b, Color c,
                          float width) {
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Also keeps the division by len below away from zero.
    if (len < 1e-4f) return;
    // Thin lines still cover a pixel, so they do not flicker in and out.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (std::max(width, 1.f) * 0.5f);
    AppendQuad(out, a + n, b + n, b - n, a - n, c);
}

void Renderer::AppendDisc(std::vector<Vertex>& out, glm::vec2 centre, float radius, Color c) {
    if (radius <= 0.f) return;
    const int n = CircleSegments(radius);
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(n);
    // A fan from the first point of the rim: two triangles fewer than one from the centre, and
    // the same pixels.
    const glm::vec2 first = centre + glm::vec2(radius, 0.f);
    glm::vec2 prev = centre + radius * glm::vec2(std::cos(step), std::sin(step));
    // Rim points 0 and 1 are already in first and prev, so n segments give n - 2 triangles: radius
    // 4 has 8 segments and adds 18 vertices.
    for (int i = 2; i < n; ++i) {
        const float t = step * static_cast<float>(i);
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(t), std::sin(t));
        out.insert(out.end(), {Vertex{first, c}, Vertex{prev, c}, Vertex{p, c}});
        prev = p;
    }
}

void Renderer::AppendRing(std::vector<Vertex>& out, glm::vec2 centre, float radius, Color c,
                          float width) {
    if (radius <= 0.f) return;
    const float half = std::max(width, 1.f) * 0.5f;
    // A stroke wider than the circle closes the hole instead of turning the inner rim inside out:
    // radius 1 with width 6 gives rin 0 and rout 4.
    const float rin = std::max(radius - half, 0.f), rout = radius + half;
    const int n = CircleSegments(rout);
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float t0 = step * static_cast<float>(i), t1 = step * static_cast<float>(i + 1);
        const glm::vec2 u0(std::cos(t0), std::sin(t0)), u1(std::cos(t1), std::sin(t1));
        AppendQuad(out, centre + u0 * rin, centre + u0 * rout, centre + u1 * rout,
                   centre + u1 * rin, c);
    }
}

void Renderer::DrawLine(glm::vec2 a, glm::vec2 b, Color c, float width) {
    std::vector<Vertex> v;
    AppendLine(v, a, b, c, width);
    // The vector overload skips an empty list, so a line too short to have a direction makes no
    // draw call.
    DrawTriangles(v);
}

void Renderer::FillCircle(glm::vec2 centre, float radius, Color c) {
    std::vector<Vertex> v;
    AppendDisc(v, centre, radius, c);
    DrawTriangles(v);
}

void Renderer::DrawCircle(glm::vec2 centre, float radius, Color c, float width) {
    std::vector<Vertex> v;
    AppendRing(v, centre, radius, c, width);
    DrawTriangles(v);
}

void Renderer::FillRect(glm::vec2 topLeft, glm::vec2 size, Color c) {
    std::vector<Vertex> v;
    AppendQuad(v, topLeft, topLeft + glm::vec2(size.x, 0.f), topLeft + size,
               topLeft + glm::vec2(0.f, size.y), c);
    DrawTriangles(v);
}

void Renderer::DrawImage(TextureId tex, glm::vec2 topLeft, glm::vec2 size, Color tint) {
    const glm::vec2 br = topLeft + size;
    const Vertex v[6] = {{topLeft, tint, {0, 0}}, {{br.x, topLeft.y}, tint, {1, 0}},
                         {br, tint, {1, 1}},      {topLeft, tint, {0, 0}},
                         {br, tint, {1, 1}},      {{topLeft.x, br.y}, tint, {0, 1}}};
    DrawTriangles(v, 6, tex);
}

}  // namespace engine
