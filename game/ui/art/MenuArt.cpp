/*
 * Paints the menu pictures from simple shapes and keeps each finished sprite for the rest of the
 * run. A public method makes a key and a drawing function and hands both to Cached, which runs the
 * function only when the key is new. Whatever changes a picture must therefore be part of its key,
 * or the first drawing is returned for both. Coordinates have their origin in the middle, reach 1
 * at the edges and grow downwards in y, and later shapes cover earlier ones.
 */
#include "game/ui/art/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "game/map/MapData.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UIIconPainter.h"

namespace ZORVAT_UI {
namespace {
using engine::Color;
using glm::vec2;
constexpr Color kWhite{250, 250, 245};
constexpr Color kGold{250, 205, 70};

// On a hit neither `size` nor `f` is looked at, so one key must stand for one size. `f` is called
// before this returns and is not stored, which is why callers may capture locals by reference.
engine::ui::SpritePtr Cached(const std::string& key, int size,
                             const std::function<void(UIIconPainter&)>& f) {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    UIIconPainter p(size);
    f(p);
    auto s = std::make_shared<engine::ui::UiSprite>(key, size, size, p.Take());
    cache[key] = s;
    return s;
}

// Five triangles with their tips at distance r and their base corners at 0.4 r, 36 degrees either
// side of the tip, so neighbours share a corner. The first angle is -90 degrees, which points up
// because y grows downwards.
void StarShape(UIIconPainter& p, vec2 c, float r, Color col) {
    for (int i = 0; i < 5; ++i) {
        const float a =
            -std::numbers::pi_v<float> / 2.f + i * 2.f * std::numbers::pi_v<float> / 5.f;
        const float b1 = a - std::numbers::pi_v<float> / 5.f,
                    b2 = a + std::numbers::pi_v<float> / 5.f;
        p.Triangle(c + r * vec2(std::cos(a), std::sin(a)),
                   c + 0.4f * r * vec2(std::cos(b1), std::sin(b1)),
                   c + 0.4f * r * vec2(std::cos(b2), std::sin(b2)), col);
    }
    // Fills the middle that the triangles leave open; 0.42 r reaches just past their corners at
    // 0.4 r, so no gap shows.
    p.Disc(c, 0.42f * r, col);
}

}  // namespace

engine::ui::SpritePtr MenuArt::Backdrop() {
    return Cached("menu-backdrop", 256, [](UIIconPainter& p) {
        p.Box({0.f, 0.f}, {1.f, 1.f}, 0.f, Color{16, 26, 36});
        // Soft glows in the six element colours along the bottom.
        for (int e = 1; e <= 6; ++e) {
            const Color c = UIIconArt::ElementColor(e).WithAlpha(40);
            // The centres run from x = -0.83 to 0.83 in steps of a third. With a radius of 0.45
            // neighbouring glows overlap, and the low alpha lets them blend.
            p.Disc({-1.f + (e - 0.5f) * (2.f / 6.f), 0.95f}, 0.45f, c);
        }
        // A half-transparent dark band over the top, from y = -1 to -0.64.
        p.Box({0.f, -0.82f}, {1.f, 0.18f}, 0.f, Color{10, 16, 24, 200});
    });
}

engine::ui::SpritePtr MenuArt::MapPreview(const std::string& key, const Zorvat::MapData& m) {
    // Fit the lap and the platforms into the picture, north up.
    vec2 lo(1e9f), hi(-1e9f);
    // The box starts inside out, so the first point sets both ends. World z is negated to put
    // north at the top; P below must do the same.
    auto grow = [&](const glm::vec3& w) {
        lo = glm::min(lo, vec2(w.x, -w.z));
        hi = glm::max(hi, vec2(w.x, -w.z));
    };
    for (const auto& w : m.LapRoute()) grow(w);
    for (const auto& pl : m.platforms)
        for (const auto& c : pl.Corners()) grow(c);
    const vec2 centre = (lo + hi) * 0.5f;
    // Half the longer side, so one scale serves both axes and the map keeps its proportions. The
    // added path width is a margin for the stroke: a 40 by 20 lap with a path 2 wide gives 22, and
    // its outermost points land at 20 * 0.95 / 22 = 0.86.
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + m.pathWidth;
    // The floor of 1 prevents a division by zero for a single point, and a negative scale when
    // there are no points and the box is still inside out.
    const float k = 0.95f / std::max(half, 1.f);
    auto P = [&](const glm::vec3& w) { return (vec2(w.x, -w.z) - centre) * k; };
    // The fitting above runs on each call, even when the picture is already kept. A changed map
    // under an old `key` still returns the old picture.
    return Cached("map-preview-" + key, 192, [&](UIIconPainter& p) {
        p.Box({0.f, 0.f}, {1.f, 1.f}, 0.06f, m.theme.ground);
        // Lakes took no part in the fitting, so one may run over the edge. They go down before the
        // path and platforms, which stay visible on top.
        for (const auto& lake : m.lakes) p.Disc(P(lake.centre), lake.radius * k, m.theme.lake);
        const auto route = m.LapRoute();
        for (size_t i = 1; i < route.size(); ++i)
            p.Segment(P(route[i - 1]), P(route[i]), m.pathWidth * 0.5f * k, m.theme.path);
        for (const auto& pl : m.platforms) {
            const auto c = pl.Corners();
            // The two triangles below share the diagonal from corner 0 to corner 2, which needs
            // exactly four corners given in order around the edge.
            if (c.size() != 4) continue;
            p.Triangle(P(c[0]), P(c[1]), P(c[2]), m.theme.platform);
            p.Triangle(P(c[0]), P(c[2]), P(c[3]), m.theme.platform);
        }
        if (!route.empty()) p.Disc(P(route.front()), 0.05f, Color{220, 60, 60});
    });
}

engine::ui::SpritePtr MenuArt::Achievement(int number) {
    return Cached("achievement-" + std::to_string(number), 64, [number](UIIconPainter& p) {
        // Gold for 0 to 4, 12 to 14 and 25; blue for 5 to 11 and 16; violet for the rest. The
        // order of the tests matters: `number <= 11` would also take 0 to 4 if it came first.
        const Color rim = number < 5 || (number >= 12 && number <= 14) || number == 25 ? kGold
                          : number <= 11 || number == 16 ? Color{120, 200, 240}
                                                         : Color{220, 120, 240};
        p.Disc({0.f, 0.f}, 0.95f, rim.Scaled(0.5f));
        p.Disc({0.f, 0.f}, 0.84f, rim);
        p.Disc({0.f, 0.f}, 0.7f, Color{30, 34, 46});
        // The elements' own achievements carry their element's mark.
        if (number >= 6 && number <= 11) {
            // Holds indices from 0, while ElementColor counts from 1, hence the + 1: medal 6 gives
            // 1 and asks for colour 2, medal 11 gives 0 and asks for colour 1.
            static constexpr int kElement[6] = {1, 2, 3, 4, 5, 0};  // Fire .. Darkness, Water
            p.Disc({0.f, 0.f}, 0.5f, UIIconArt::ElementColor(kElement[number - 6] + 1));
            return;
        }
        // The emblem repeats every four numbers, so 0 and 4, both gold, look the same though each
        // has its own cache entry.
        switch (number % 4) {
            case 0:
                StarShape(p, {0.f, 0.04f}, 0.5f, rim);
                break;
            case 1:
                p.Triangle({-0.45f, 0.3f}, {-0.45f, -0.3f}, {-0.15f, 0.0f}, rim);
                p.Triangle({0.45f, 0.3f}, {0.45f, -0.3f}, {0.15f, 0.0f}, rim);
                p.Triangle({-0.15f, 0.3f}, {0.f, -0.42f}, {0.15f, 0.3f}, rim);
                p.Box({0.f, 0.36f}, {0.45f, 0.08f}, 0.02f, rim);
                break;
            case 2:
                p.Box({0.f, -0.05f}, {0.32f, 0.36f}, 0.12f, rim);
                p.Triangle({-0.32f, 0.2f}, {0.32f, 0.2f}, {0.f, 0.52f}, rim);
                break;
            default:
                p.Ring({0.f, 0.f}, 0.38f, 0.12f, rim);
                p.Disc({0.f, 0.f}, 0.14f, rim);
                break;
        }
    });
}

engine::ui::SpritePtr MenuArt::Star() {
    return Cached("menu-star", 32, [](UIIconPainter& p) {
        // Set slightly low to look centred: the top tip reaches -0.89 and the two lower ones 0.83.
        StarShape(p, {0.f, 0.06f}, 0.95f, kGold);
    });
}

engine::ui::SpritePtr MenuArt::Modifier(const char* name) {
    // The name is copied for the key and the comparisons, so it must not be null.
    const std::string n = name;
    return Cached("modifier-" + n, 48, [n](UIIconPainter& p) {
        if (n == "rush") {
            p.Triangle({-0.8f, -0.6f}, {-0.8f, 0.6f}, {0.0f, 0.f}, kWhite);
            p.Triangle({0.0f, -0.6f}, {0.0f, 0.6f}, {0.8f, 0.f}, kWhite);
        } else if (n == "chaos") {
            p.Segment({-0.7f, -0.7f}, {0.7f, 0.7f}, 0.14f, kWhite);
            p.Segment({-0.7f, 0.7f}, {0.7f, -0.7f}, 0.14f, kWhite);
            p.Disc({0.f, 0.f}, 0.3f, kWhite);
        } else if (n == "random") {
            p.Box({0.f, 0.f}, {0.7f, 0.7f}, 0.18f, kWhite);
            const Color ink{30, 30, 36};
            for (vec2 d : {vec2(-0.35f, -0.35f), vec2(0.35f, 0.35f), vec2(0.f, 0.f),
                           vec2(0.35f, -0.35f), vec2(-0.35f, 0.35f)})
                p.Disc(d, 0.12f, ink);
        } else {
            // "god" ends here, and so does any name not tested above.
            StarShape(p, {0.f, 0.05f}, 0.85f, kWhite);
        }
    });
}

}  // namespace ZORVAT_UI
