/*
 * Paints simple shapes into a square buffer of RGBA pixels. Each shape method works out the
 * shape's bounds and hands Fill a signed distance function, negative inside the shape and positive
 * outside. Fill turns the distance at a pixel's centre into a cover from 0 to 1, and Blend lays
 * the colour over what is already there. The order of calls is thus the stacking order, with later
 * shapes on top. Take moves the buffer out, so drawing has to be finished by then.
 */
#include "game/ui/art/UIIconPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZORVAT_UI {

void UIIconPainter::Blend(int x, int y, engine::Color c, float cover) {
    if (cover <= 0.f) return;
    // There is no bounds check here: x and y must lie in 0..size_-1, which Fill's clamped ranges
    // ensure.
    uint8_t* d = reinterpret_cast<uint8_t*>(&px_[static_cast<size_t>(y * size_ + x)]);
    const float a = std::clamp(cover, 0.f, 1.f) * (static_cast<float>(c.a) / 255.f);
    const float da = d[3] / 255.f;
    // Colours are stored without alpha multiplied in, so mix divides by outA. Half cover of an
    // opaque colour on an empty pixel gives outA 0.5 and the full colour, which keeps soft edges
    // from darkening.
    const float outA = a + da * (1.f - a);
    auto mix = [&](uint8_t src, uint8_t dst) {
        if (outA <= 0.f) return static_cast<uint8_t>(0);
        return static_cast<uint8_t>(std::clamp(
            (static_cast<float>(src) * a + static_cast<float>(dst) * da * (1.f - a)) / outA, 0.f,
            255.f));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<uint8_t>(std::clamp(outA * 255.f, 0.f, 255.f));
}

// Nothing is known about the bounds of a caller's function, so the whole canvas is visited.
void UIIconPainter::Shape(const std::function<float(glm::vec2)>& sdf, engine::Color c) {
    Fill(sdf, c, glm::vec2(-1.f), glm::vec2(1.f));
}

template <typename Sdf>
void UIIconPainter::Fill(const Sdf& sdf, engine::Color c, glm::vec2 lo, glm::vec2 hi) {
    const float half = static_cast<float>(size_) * 0.5f;
    const float pixel = 1.f / half;
    // The distances are exact, so a pixel whose centre lies over two pixels outside the
    // shape's bounds gets no cover: only the pixels within are visited.
    const float end = static_cast<float>(size_ - 1);
    // Inverts the pixel centre formula in the loop and adds two pixels of margin. At size 64,
    // bounds of -0.5 to 0.5 give pixels 13 to 50. The clamps let first reach size_ and last reach
    // -1, so a shape wholly off the canvas makes an empty loop.
    auto first = [&](float v) {
        return static_cast<int>(
            std::clamp(std::floor((v - 2.f * pixel) * half + half - 0.5f), 0.f, end + 1.f));
    };
    auto last = [&](float v) {
        return static_cast<int>(
            std::clamp(std::ceil((v + 2.f * pixel) * half + half - 0.5f), -1.f, end));
    };
    const int x0 = first(lo.x), x1 = last(hi.x), y0 = first(lo.y), y1 = last(hi.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            // Cover is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            Blend(x, y, c, 0.5f - sdf(p) / pixel);
        }
}

float UIIconPainter::SdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round) {
    // The box is shrunk by round and the distance grown by it again, so rounding the corners keeps
    // the outer size at half.
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(round);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - round;
}

float UIIconPainter::SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping h to the ends gives round caps. The floor of 1e-6 avoids dividing by zero when a
    // equals b, which then draws a dot.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.f, 1.f);
    return glm::length(pa - ba * h) - width * 0.5f;
}

float UIIconPainter::SdTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto proj = [](glm::vec2 v, glm::vec2 e) {
        return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.f, 1.f);
    };
    const glm::vec2 pq0 = proj(v0, e0), pq1 = proj(v1, e1), pq2 = proj(v2, e2);
    // The sign of the winding lets the corners come in either order. In d, x is the smallest
    // squared distance to an edge, and y is positive only when p is inside all three edges.
    const float s = (e0.x * e2.y - e0.y * e2.x) > 0 ? 1.f : -1.f;
    const glm::vec2 d =
        glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                          glm::vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 glm::vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.f : -1.f);
}

void UIIconPainter::Disc(glm::vec2 centre, float r, engine::Color c) {
    const float reach = std::abs(r);
    Fill([=](glm::vec2 p) { return SdDisc(p, centre, r); }, c, centre - reach, centre + reach);
}
void UIIconPainter::Ring(glm::vec2 centre, float r, float width, engine::Color c) {
    // The band lies half on each side of r: r 0.5 with width 0.2 covers 0.4 to 0.6.
    const float outer = std::abs(r) + std::abs(width) * 0.5f;
    Fill([=](glm::vec2 p) { return std::abs(SdDisc(p, centre, r)) - width * 0.5f; }, c,
         centre - outer, centre + outer);
}
void UIIconPainter::Box(glm::vec2 centre, glm::vec2 half, float round, engine::Color c) {
    const glm::vec2 reach = glm::abs(half);
    Fill([=](glm::vec2 p) { return SdBox(p, centre, half, round); }, c, centre - reach,
         centre + reach);
}
void UIIconPainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 d, engine::Color c) {
    Fill([=](glm::vec2 p) { return SdTriangle(p, a, b, d); }, c, glm::min(glm::min(a, b), d),
         glm::max(glm::max(a, b), d));
}
void UIIconPainter::Segment(glm::vec2 a, glm::vec2 b, float width, engine::Color c) {
    // The round caps reach half the width past the end points, so the bounds grow by that much.
    const glm::vec2 w(std::abs(width) * 0.5f);
    Fill([=](glm::vec2 p) { return SdSegment(p, a, b, width); }, c, glm::min(a, b) - w,
         glm::max(a, b) + w);
}

}  // namespace ZORVAT_UI
