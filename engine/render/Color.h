// An 8-bit RGBA colour, with the small helpers the drawing code keeps needing.
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const Color&) const = default;

    // Multiplies the colour channels (not alpha) by `f`: below 1 darkens, above 1 lightens.
    constexpr Color Scaled(float f) const {
        auto ch = [f](uint8_t c) {
            return static_cast<uint8_t>(std::clamp(static_cast<float>(c) * f + 0.5f, 0.f, 255.f));
        };
        return {ch(r), ch(g), ch(b), a};
    }
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Linear blend towards `o`; t = 0 gives this colour, t = 1 gives `o`.
    constexpr Color Lerp(const Color& o, float t) const {
        auto mix = [t](uint8_t x, uint8_t y) {
            return static_cast<uint8_t>(std::clamp(
                static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f, 0.f, 255.f));
        };
        return {mix(r, o.r), mix(g, o.g), mix(b, o.b), mix(a, o.a)};
    }
};

}  // namespace engine
