/*
 * Paints the match interface's icons in code and hands them out as shared sprites, each made on
 * first request and then kept. Most methods check their index, build a key and pass a drawing
 * function to Cached; CreepType instead takes finished pixels from CreepSpriteArt and keeps its
 * own map. Element indices count from 0 in Element and DrawElement but from 1 in ElementColor, so
 * calls between them add 1. Shapes use coordinates from -1 to 1 with y growing downwards, and
 * later ones cover earlier ones.
 */
#include "game/ui/art/UIIconArt.h"

#include <cmath>
#include <map>
#include <numbers>

#include "game/catalogue/TowerUtility.h"
#include "game/ui/art/UIIconPainter.h"
#include "game/waves/CreepSpriteArt.h"

namespace ZORVAT_UI {
namespace {
using engine::Color;
using glm::vec2;
constexpr Color kWhite{250, 250, 245};
constexpr Color kInk{30, 30, 36};

// The key does not include the size, so the same key asked for at two sizes returns the first one
// made. The prefixes such as "element" and "tower" keep the methods' numbers apart in this one
// map.
engine::ui::SpritePtr Cached(const std::string& key, const std::function<void(UIIconPainter&)>& f,
                             int size = UIIconArt::kSize) {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    UIIconPainter p(size);
    f(p);
    auto s = std::make_shared<engine::ui::UiSprite>(key, size, size, p.Take());
    cache[key] = s;
    return s;
}

// The element's mark in white over a disc of its colour.
void DrawElement(UIIconPainter& p, int e, float scale = 1.f, vec2 at = vec2(0.f)) {
    // Turns the mark's own coordinates into picture coordinates. Radii and stroke widths do not
    // pass through it and must be multiplied by `scale` themselves.
    auto P = [&](float x, float y) { return at + vec2(x, y) * scale; };
    const Color col = UIIconArt::ElementColor(e + 1);
    // The darker, larger disc stays visible as a rim around the 0.85 one.
    p.Disc(at, 0.95f * scale, col.Scaled(0.55f));
    p.Disc(at, 0.85f * scale, col);
    switch (e) {
        case 0:  // Water: a drop
            p.Disc(P(0, 0.18f), 0.38f * scale, kWhite);
            // The base lies at the height where the disc is about 0.33 wide to each side, so the
            // drop's straight sides run into the round part without a step.
            p.Triangle(P(0, -0.62f), P(-0.33f, 0.0f), P(0.33f, 0.0f), kWhite);
            break;
        case 1:  // Fire: a flame
            p.Disc(P(0, 0.22f), 0.36f * scale, kWhite);
            p.Triangle(P(0.05f, -0.65f), P(-0.36f, 0.15f), P(0.36f, 0.15f), kWhite);
            // Painting in the element's colour over the white leaves a hollow at the flame's foot.
            p.Disc(P(0, 0.3f), 0.16f * scale, col);
            break;
        case 2:  // Nature: a leaf
            p.Shape(
                [&](vec2 q) {
                    const vec2 c1 = P(-0.28f, 0.28f), c2 = P(0.28f, -0.28f);
                    // The larger of two signed distances is negative only where both are, so this
                    // keeps the overlap of the two discs. At the middle each gives about 0.4 - 0.6
                    // = -0.2, which is inside.
                    return std::max(UIIconPainter::SdDisc(q, c1, 0.6f * scale),
                                    UIIconPainter::SdDisc(q, c2, 0.6f * scale));
                },
                kWhite);
            p.Segment(P(-0.35f, 0.35f), P(0.3f, -0.3f), 0.07f * scale, col);
            break;
        case 3:  // Earth: a mountain
            p.Triangle(P(-0.1f, -0.5f), P(-0.6f, 0.42f), P(0.4f, 0.42f), kWhite);
            // Slightly darker, so the nearer peak stands out from the one it overlaps.
            p.Triangle(P(0.3f, -0.2f), P(0.0f, 0.42f), P(0.62f, 0.42f), kWhite.Scaled(0.85f));
            break;
        case 4:  // Light: a sun
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.f;
                const vec2 d(std::cos(a), std::sin(a));
                // The rays begin at 0.42, outside the 0.3 disc, which leaves a ring of the
                // element's colour between them and the sun.
                p.Segment(at + d * 0.42f * scale, at + d * 0.66f * scale, 0.1f * scale, kWhite);
            }
            p.Disc(at, 0.3f * scale, kWhite);
            break;
        case 5:  // Darkness: a crescent
            p.Shape(
                [&](vec2 q) {
                    // Negating the second distance turns that disc inside out, so the maximum cuts
                    // it from the first. The bite sits up and to the right, leaving the crescent
                    // at the lower left.
                    return std::max(UIIconPainter::SdDisc(q, P(0, 0), 0.5f * scale),
                                    -UIIconPainter::SdDisc(q, P(0.25f, -0.18f), 0.42f * scale));
                },
                kWhite);
            break;
        default:
            break;
    }
}
}  // namespace

// Taken from the creep art so icons and creeps share one set of colours. The six elements are 1 to
// 6 here.
Color UIIconArt::ElementColor(int damageType) {
    return Zorvat::CreepSpriteArt::ElementColor(damageType);
}

// 0 to 5 give a single element and 6 a wheel of all six. Other values return null without touching
// the cache, so callers must be ready for a null sprite.
engine::ui::SpritePtr UIIconArt::Element(int element) {
    if (element < 0 || element > 6) return nullptr;
    return Cached("element" + std::to_string(element), [element](UIIconPainter& p) {
        if (element < 6) {
            DrawElement(p, element);
            return;
        }
        p.Disc({0, 0}, 0.95f, Color{60, 60, 70});
        for (int e = 0; e < 6; ++e) {
            // Starts at the top and steps 60 degrees. At radius 0.55 neighbouring centres are 0.55
            // apart, so discs of radius 0.27 almost touch.
            const float a = -std::numbers::pi_v<float> / 2 + e * std::numbers::pi_v<float> / 3;
            p.Disc(vec2(std::cos(a), std::sin(a)) * 0.55f, 0.27f, ElementColor(e + 1));
        }
        p.Disc({0, 0}, 0.2f, kWhite);
    });
}

// Accepts 0 to 6 and returns null otherwise. It has its own map because the pixels arrive finished
// and there is nothing for a UIIconPainter to draw.
engine::ui::SpritePtr UIIconArt::CreepType(int typeIndex) {
    if (typeIndex < 0 || typeIndex > 6) return nullptr;
    const std::string key = "creep" + std::to_string(typeIndex);
    static std::map<int, engine::ui::SpritePtr> cache;
    if (auto it = cache.find(typeIndex); it != cache.end()) return it->second;
    // kSize is given both as the sprite's width and height and to Pixels; the two must agree for
    // the buffer to fit the sprite.
    auto s = std::make_shared<engine::ui::UiSprite>(
        key, kSize, kSize, Zorvat::CreepSpriteArt::Pixels(typeIndex, 2, true, false, kSize));
    cache[typeIndex] = s;
    return s;
}

// The numbers are those of _ZorCreepSpecial. Its None = 0 falls below the range and returns null,
// so a wave without an ability has no icon.
engine::ui::SpritePtr UIIconArt::Ability(int ability) {
    if (ability < 1 || ability > 10) return nullptr;
    return Cached("ability" + std::to_string(ability), [ability](UIIconPainter& p) {
        // Also used below to paint holes, such as the skull's eyes and the gear's hub, so these
        // match the medal's face if the colour is changed.
        const Color bg{45, 45, 58};
        p.Disc({0, 0}, 0.95f, Color{220, 200, 120});
        p.Disc({0, 0}, 0.84f, bg);
        switch (ability) {
            case 1:  // Healing: a cross
                p.Box({0, 0}, {0.16f, 0.5f}, 0.05f, Color{110, 230, 120});
                p.Box({0, 0}, {0.5f, 0.16f}, 0.05f, Color{110, 230, 120});
                break;
            case 2:  // Fast: two chevrons
                for (float x : {-0.25f, 0.2f}) {
                    // Each chevron is two strokes meeting at its right-hand point: for x = -0.25
                    // they run from -0.43 to -0.07 and back.
                    p.Segment({x - 0.18f, -0.4f}, {x + 0.18f, 0.f}, 0.16f, kWhite);
                    p.Segment({x + 0.18f, 0.f}, {x - 0.18f, 0.4f}, 0.16f, kWhite);
                }
                break;
            case 3:  // Undead: a skull
                p.Disc({0, -0.08f}, 0.45f, kWhite);
                p.Box({0, 0.35f}, {0.25f, 0.16f}, 0.05f, kWhite);
                p.Disc({-0.18f, -0.05f}, 0.12f, bg);
                p.Disc({0.18f, -0.05f}, 0.12f, bg);
                break;
            case 4:  // Regen: a ring with a plus
                p.Ring({0, 0}, 0.48f, 0.12f, Color{110, 230, 120});
                p.Box({0, 0}, {0.08f, 0.26f}, 0.02f, Color{110, 230, 120});
                p.Box({0, 0}, {0.26f, 0.08f}, 0.02f, Color{110, 230, 120});
                break;
            case 5:  // Mechanical: a gear
                for (int i = 0; i < 8; ++i) {
                    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.f;
                    // The spokes start at the centre, but the 0.45 disc drawn next covers their
                    // inner part and leaves only the ends as teeth.
                    p.Segment({0, 0}, vec2(std::cos(a), std::sin(a)) * 0.62f, 0.2f,
                              Color{190, 190, 200});
                }
                p.Disc({0, 0}, 0.45f, Color{190, 190, 200});
                p.Disc({0, 0}, 0.18f, bg);
                break;
            case 6:  // Avenger: a blade
                p.Triangle({0, -0.65f}, {-0.15f, 0.25f}, {0.15f, 0.25f}, Color{230, 90, 80});
                p.Box({0, 0.3f}, {0.35f, 0.06f}, 0.02f, kWhite);
                p.Box({0, 0.48f}, {0.07f, 0.16f}, 0.02f, kWhite);
                break;
            case 7:  // Time Lapse: an hourglass
                // Both triangles have their tip at the centre, which makes the narrow neck.
                p.Triangle({-0.4f, -0.55f}, {0.4f, -0.55f}, {0, 0}, Color{140, 200, 255});
                p.Triangle({-0.4f, 0.55f}, {0.4f, 0.55f}, {0, 0}, Color{140, 200, 255});
                break;
            case 8:  // Swarm: three small creeps
                for (vec2 c : {vec2(-0.3f, 0.2f), vec2(0.3f, 0.2f), vec2(0, -0.3f)})
                    p.Disc(c, 0.22f, Color{230, 180, 90});
                break;
            case 9:  // Image: a creep and its copy
                // The copy is see-through and drawn first, so the solid creep covers the part
                // where they overlap.
                p.Disc({-0.18f, 0}, 0.36f, Color{150, 150, 220, 160});
                p.Disc({0.18f, 0}, 0.36f, kWhite);
                break;
            case 10:  // Bulky: a heavy block
                p.Box({0, 0.05f}, {0.45f, 0.4f}, 0.1f, Color{200, 150, 100});
                break;
            default:
                break;
        }
    });
}

engine::ui::SpritePtr UIIconArt::Tower(int number) {
    return Cached("tower" + std::to_string(number), [number](UIIconPainter& p) {
        // The lookup happens inside the drawing function, so it runs once per number. A number
        // that finds no tower still gets a picture, a plain tower with colour 0 and no stones, and
        // that picture is kept under its key.
        const auto entry = Assets::TowerDefinitions::TowerUtility::GetTowerByNumber(number);
        const int damageType = entry ? entry->DamageType() : 0;
        const bool periodic =
            entry && entry->Type() == Assets::TowerDefinitions::_TowerType::Periodic;
        // The periodic tower gets a neutral grey instead of the colour of its damage type; the
        // stones below show the elements.
        const Color base = periodic ? Color{200, 200, 210} : ElementColor(damageType);
        p.Box({0, 0}, {0.9f, 0.9f}, 0.22f, Color{34, 38, 46});
        // A tower seen from above at an angle: base, top and the element stones it carries.
        p.Box({0, 0.12f}, {0.62f, 0.5f}, 0.12f, base.Scaled(0.6f));
        // The middle of three boxes that shrink, move up and grow lighter, from 0.6 to 1.25 times
        // the base colour, which gives the impression of height.
        p.Box({0, -0.05f}, {0.44f, 0.4f}, 0.1f, base);
        p.Box({0, -0.12f}, {0.22f, 0.2f}, 0.06f, base.Scaled(1.25f));
        if (entry) {
            const auto& zor = entry->ElementList();
            // Tested before the empty list, so this tower shows six stones whatever its element
            // list holds. They run from x = -0.55 to 0.55.
            if (periodic) {
                for (int e = 0; e < 6; ++e)
                    p.Disc({-0.55f + 0.22f * e, 0.72f}, 0.1f, ElementColor(e + 1));
            } else if (zor.empty()) {
                // Arrow and Cannon: what they shoot.
                if (entry->Type() == Assets::TowerDefinitions::_TowerType::Cannon)
                    p.Disc({0, -0.12f}, 0.16f, kInk);
                else
                    p.Triangle({0, -0.4f}, {-0.14f, -0.05f}, {0.14f, -0.05f}, kInk);
            } else {
                // The distance between the first and last stone, used to centre the row: three
                // elements give 0.56, with centres at -0.28, 0 and 0.28. The size is unsigned, so
                // the subtraction relies on the empty case having been handled above.
                const float w = 0.28f * static_cast<float>(zor.size() - 1);
                for (size_t i = 0; i < zor.size(); ++i) {
                    const vec2 c(-w * 0.5f + 0.28f * static_cast<float>(i), 0.72f);
                    p.Disc(c, 0.14f, kInk);
                    // No + 1 here, unlike the loops over `e`: the tower's list already counts
                    // elements from 1. The slightly larger dark disc beneath becomes the stone's
                    // outline.
                    p.Disc(c, 0.11f, ElementColor(zor[i]));
                }
            }
        }
    });
}

// The name chooses the drawing by exact, case-sensitive comparison. An unknown name does not
// return null: it gets a sprite with nothing drawn on it, kept like the others.
engine::ui::SpritePtr UIIconArt::Symbol(const std::string& name) {
    return Cached("symbol:" + name, [name](UIIconPainter& p) {
        if (name == "life") {
            const Color red{230, 70, 80};
            p.Disc({-0.3f, -0.2f}, 0.36f, red);
            p.Disc({0.3f, -0.2f}, 0.36f, red);
            // The top corners lie inside the two discs, so the three shapes join into one heart.
            p.Triangle({-0.64f, -0.06f}, {0.64f, -0.06f}, {0, 0.7f}, red);
        } else if (name == "gold") {
            p.Disc({0, 0}, 0.8f, Color{180, 130, 30});
            p.Disc({0, 0}, 0.64f, Color{250, 205, 70});
            p.Box({0, 0}, {0.12f, 0.36f}, 0.05f, Color{180, 130, 30});
        } else if (name == "mana") {
            // The two halves share the edge at y = 0; the lighter upper one makes the gem look lit
            // from above.
            p.Triangle({0, -0.8f}, {-0.5f, 0}, {0.5f, 0}, Color{120, 160, 255});
            p.Triangle({0, 0.8f}, {-0.5f, 0}, {0.5f, 0}, Color{80, 110, 220});
        } else if (name == "score") {
            for (int i = 0; i < 5; ++i) {
                const float a =
                    -std::numbers::pi_v<float> / 2 + i * 2 * std::numbers::pi_v<float> / 5;
                // Each point of the star is two triangles that share the line from the centre to
                // the tip. Their outer corners lie 0.5 radians, about 29 degrees, to each side,
                // less than the 36 degrees halfway to the next tip, so notches remain between the
                // points.
                p.Triangle({0, 0}, vec2(std::cos(a - 0.5f), std::sin(a - 0.5f)) * 0.35f,
                           vec2(std::cos(a), std::sin(a)) * 0.85f, Color{250, 220, 90});
                p.Triangle({0, 0}, vec2(std::cos(a + 0.5f), std::sin(a + 0.5f)) * 0.35f,
                           vec2(std::cos(a), std::sin(a)) * 0.85f, Color{250, 220, 90});
            }
        } else if (name == "next") {
            p.Triangle({-0.4f, -0.55f}, {-0.4f, 0.55f}, {0.35f, 0}, kWhite);
            p.Box({0.48f, 0}, {0.09f, 0.55f}, 0.03f, kWhite);
        } else if (name == "fast") {
            p.Triangle({-0.7f, -0.5f}, {-0.7f, 0.5f}, {0.0f, 0}, kWhite);
            p.Triangle({0.0f, -0.5f}, {0.0f, 0.5f}, {0.7f, 0}, kWhite);
        } else if (name == "frame") {
            // Four corners around a dot: the whole map in view.
            for (const float sx : {-1.f, 1.f})
                for (const float sy : {-1.f, 1.f}) {
                    // The signs mirror one corner into four. This flat bar and the upright one
                    // below overlap at the outer end and form an L.
                    p.Box({0.45f * sx, 0.62f * sy}, {0.22f, 0.08f}, 0.03f, kWhite);
                    p.Box({0.62f * sx, 0.45f * sy}, {0.08f, 0.22f}, 0.03f, kWhite);
                }
            p.Disc({0, 0}, 0.16f, kWhite);
        } else if (name == "pause") {
            p.Box({-0.25f, 0}, {0.13f, 0.55f}, 0.04f, kWhite);
            p.Box({0.25f, 0}, {0.13f, 0.55f}, 0.04f, kWhite);
        } else if (name == "waves") {
            // The bars sit at y = -0.45, 0 and 0.45.
            for (int i = 0; i < 3; ++i) p.Box({0, -0.45f + 0.45f * i}, {0.6f, 0.1f}, 0.05f, kWhite);
        } else if (name == "upgrade") {
            p.Triangle({0, -0.7f}, {-0.55f, 0}, {0.55f, 0}, Color{120, 240, 120});
            p.Box({0, 0.3f}, {0.2f, 0.35f}, 0.04f, Color{120, 240, 120});
        } else if (name == "downgrade") {
            p.Triangle({0, 0.7f}, {-0.55f, 0}, {0.55f, 0}, Color{240, 90, 80});
            p.Box({0, -0.3f}, {0.2f, 0.35f}, 0.04f, Color{240, 90, 80});
        } else if (name == "sell") {
            p.Disc({0, 0}, 0.7f, Color{250, 205, 70});
            p.Segment({-0.35f, -0.35f}, {0.35f, 0.35f}, 0.16f, Color{150, 40, 40});
            p.Segment({-0.35f, 0.35f}, {0.35f, -0.35f}, 0.16f, Color{150, 40, 40});
        } else if (name == "close") {
            p.Segment({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.2f, kWhite);
            p.Segment({-0.45f, 0.45f}, {0.45f, -0.45f}, 0.2f, kWhite);
        } else if (name == "prev" || name == "nextpage") {
            // The sign mirrors one arrow: for "prev" the base moves to x = 0.35 and the tip to
            // -0.45.
            const float s = name == "prev" ? -1.f : 1.f;
            p.Triangle({-0.35f * s, -0.55f}, {-0.35f * s, 0.55f}, {0.45f * s, 0}, kWhite);
        } else if (name == "pointer" || name == "pointerup") {
            // The tutorials' pointer, tip down (or up), dark-edged to read over any panel.
            const float s = name == "pointer" ? 1.f : -1.f;
            // The dark arrow and shaft go down first and a smaller gold pair on top, leaving an
            // edge. Multiplying y by `s` flips the whole figure, so the tip is at 0.9 or -0.9.
            p.Triangle({-0.72f, -0.05f * s}, {0.72f, -0.05f * s}, {0, 0.9f * s}, Color{40, 30, 10});
            p.Box({0, -0.5f * s}, {0.3f, 0.42f}, 0.05f, Color{40, 30, 10});
            p.Triangle({-0.58f, 0.02f * s}, {0.58f, 0.02f * s}, {0, 0.74f * s},
                       Color{250, 205, 70});
            p.Box({0, -0.5f * s}, {0.19f, 0.34f}, 0.04f, Color{250, 205, 70});
        } else if (name == "help") {
            // A question mark from strokes.
            const vec2 q[] = {{-0.34f, -0.34f}, {-0.18f, -0.6f}, {0.14f, -0.64f}, {0.34f, -0.42f},
                              {0.24f, -0.14f},  {0.0f, 0.02f},   {0.0f, 0.3f}};
            // Joins each point to the next, so seven points make six strokes; stopping at i + 1
            // keeps the last read inside the array.
            for (size_t i = 0; i + 1 < std::size(q); ++i) p.Segment(q[i], q[i + 1], 0.15f, kWhite);
            p.Disc({0, 0.62f}, 0.13f, kWhite);
        } else if (name == "book") {
            p.Box({-0.36f, 0}, {0.32f, 0.62f}, 0.05f, kWhite);
            p.Box({0.36f, 0}, {0.32f, 0.62f}, 0.05f, kWhite);
            for (int i = 0; i < 3; ++i) {
                // Three lines of text per page, at y = -0.3, 0 and 0.3, each kept within its
                // page's edges.
                const float y = -0.3f + 0.3f * static_cast<float>(i);
                p.Segment({-0.56f, y}, {-0.16f, y}, 0.06f, Color{52, 62, 84});
                p.Segment({0.16f, y}, {0.56f, y}, 0.06f, Color{52, 62, 84});
            }
        } else if (name == "info") {
            p.Disc({0, -0.5f}, 0.14f, kWhite);
            p.Box({0, 0.2f}, {0.12f, 0.42f}, 0.04f, kWhite);
        }
    });
}

}  // namespace ZORVAT_UI
