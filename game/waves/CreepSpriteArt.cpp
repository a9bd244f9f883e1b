/*
 * Paints the creep, boss, backdrop and badge pictures in memory and uploads them as textures into
 * the sprite manager. FillSpriteManager is the full run: it fills one list per element, then the
 * bosses, then the marks. Creep pictures go through Make, which has Pixels shade a spiky body
 * point by point; the two round marks share Round. Other code finds a sprite by its place in a
 * list, so the loop orders here are part of the contract.
 */
#include "game/waves/CreepSpriteArt.h"

#include <algorithm>
#include <cmath>

#include "game/waves/CreepSpriteManager.h"

namespace Zorvat {
namespace {
using engine::Color;

// Red goes in the lowest byte and alpha in the highest: (1, 2, 3, 4) packs to 0x04030201.
uint32_t Pack(Color c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
}

// Outer radius of the spiky body at angle `t` (radians), as a share of half the picture.
float BodyRadius(float t, int level, bool boss) {
    // A whole number of spikes makes the outline meet itself where atan2 jumps from pi to -pi.
    const int spikes = 3 + level;
    const float spike = 0.06f + 0.035f * static_cast<float>(level) + (boss ? 0.08f : 0.f);
    const float base = 0.5f + 0.02f * static_cast<float>(level) + (boss ? 0.1f : 0.f);
    // The wave runs from 0 to 1; cubing it below narrows the spikes and leaves wide valleys
    // between them.
    const float wave = 0.5f + 0.5f * std::cos(static_cast<float>(spikes) * t);
    // The cap keeps the tips inside the picture. A level 6 boss would reach 0.72 + 0.35 = 1.07 and
    // is cut to 0.97, while a plain level 6 creep peaks at 0.89.
    return std::min(0.97f, base + spike * wave * wave * wave);
}

// A round picture: `at(d)` gives the colour at distance d (0 centre, 1 edge) of half the
// picture; the edge fades over about a pixel.
template <typename At>
std::vector<uint32_t> Round(int size, At at) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0u);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is measured from the pixel's centre, and d = 1 lies half a pixel inside the
            // picture's border.
            const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - half,
                                                  static_cast<float>(y) + 0.5f - half)) /
                            (half - 0.5f);
            // The distance to the edge in pixels plus a half, used as coverage: 0.5 at d = 1, full
            // from half a pixel further in. Corners get 0 and stay transparent.
            const float edge = std::clamp((1.f - d) * (half - 0.5f) + 0.5f, 0.f, 1.f);
            if (edge <= 0.f) continue;
            Color c = at(d);
            // Coverage multiplies the picture's own alpha, so a translucent colour fades from its
            // own level: 220 at half coverage becomes 110.
            c.a = static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * edge));
            px[static_cast<size_t>(y) * size + x] = Pack(c);
        }
    return px;
}
}  // namespace

std::vector<uint32_t> CreepSpriteArt::BackdropPixels(int size) {
    return Round(size,
                 [](float d) { return kBackdropColor.WithAlpha(d < kBackdropRim ? 110 : 220); });
}

// The badge has no debuff colour of its own; DrawDebuffMarks supplies that per vertex, so one
// texture serves all marks.
std::vector<uint32_t> CreepSpriteArt::BadgePixels(int size) {
    return Round(size, [](float d) {
        return d < kBadgeInner ? Color(255, 255, 255) : Color(10, 10, 10, 220);
    });
}

// These type numbers are shared with FillSpriteManager, FillBosses and DrawBossRing. Type 0 and
// any unknown value give the Composite grey.
Color CreepSpriteArt::ElementColor(int type) {
    switch (type) {
        case 1:
            return {60, 130, 230};  // Water
        case 2:
            return {230, 80, 40};  // Fire
        case 3:
            return {70, 180, 70};  // Nature
        case 4:
            return {150, 105, 60};  // Earth
        case 5:
            return {245, 225, 110};  // Light
        case 6:
            return {110, 60, 150};  // Darkness
        default:
            return {170, 170, 175};  // Composite
    }
}

// Later tests paint over earlier ones: body, then face or spine, then crown. Points outside the
// outline are skipped first, so they stay transparent and no feature sticks out of the body.
std::vector<uint32_t> CreepSpriteArt::Pixels(int type, int level, bool frontView, bool boss,
                                             int size) {
    level = std::clamp(level, 0, 6);
    std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0u);
    const Color body = ElementColor(type);
    const Color rim = body.Scaled(0.55f);
    const float half = static_cast<float>(size) * 0.5f;
    // The face and spine sit to the right of centre: the picture faces right until mirrored.
    const glm::vec2 eye1(0.28f, -0.12f), eye2(0.02f, -0.16f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps the pixel's centre to -1..1 on both axes; negative y is the crown's side.
            const glm::vec2 p((static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half);
            const float d = glm::length(p);
            const float r = BodyRadius(std::atan2(p.y, p.x), level, boss);
            if (d > r) continue;
            // The outer 0.1 is the dark rim; inside it the body lightens towards the centre, by up
            // to a quarter of the way to white.
            Color c = d > r - 0.1f ? rim : body.Lerp(Color(255, 255, 255), 0.25f * (1.f - d));
            if (frontView) {
                for (const glm::vec2& e : {eye1, eye2}) {
                    const float de = glm::length(p - e);
                    if (de < 0.11f) c = Color(250, 250, 250);
                    // The pupil sits 0.04 to the right with radius 0.05, so it stays within the
                    // 0.11 white of its eye.
                    if (glm::length(p - e - glm::vec2(0.04f, 0.f)) < 0.05f) c = Color(20, 20, 20);
                }
                if (std::abs(p.y - 0.22f) < 0.035f && p.x > -0.05f && p.x < 0.35f)
                    c = Color(40, 20, 20);  // mouth
            } else if (std::abs(p.x - 0.1f - 0.15f * p.y) < 0.06f && std::abs(p.y) < 0.55f) {
                c = rim;  // spine
            }
            if (boss && p.y < -0.55f && std::abs(p.x) < 0.35f && d > 0.55f)
                c = Color(250, 200, 40);  // crown
            px[static_cast<size_t>(y) * size + x] = Pack(c);
        }
    }
    return px;
}

// CreateTexture is told kSize by kSize, so the default size of Pixels has to match it.
Sprite CreepSpriteArt::Make(engine::Renderer& r, int type, int level, bool frontView, bool boss) {
    const auto px = Pixels(type, level, frontView, boss);
    return r.CreateTexture(kSize, kSize, px.data());
}

// Back views come first, at 0 to 6, then front views at 7 to 13: the index is view * 7 + level, so
// the level 3 front view is 10.
void CreepSpriteArt::FillList(std::vector<Sprite>& list, int type, engine::Renderer& r) {
    list.clear();
    for (int view = 0; view < 2; ++view)
        for (int level = 0; level < 7; ++level) list.push_back(Make(r, type, level, view == 1));
}

void CreepSpriteArt::FillMarks(_CreepSpriteManager& m, engine::Renderer& r) {
    const auto backdrop = BackdropPixels(), badge = BadgePixels();
    m.backdrop = r.CreateTexture(kSize, kSize, backdrop.data());
    m.badge = r.CreateTexture(kSize, kSize, badge.data());
}

void CreepSpriteArt::FillSpriteManager(_CreepSpriteManager& m, engine::Renderer& r) {
    FillList(m.listC, 0, r);
    FillList(m.listW, 1, r);
    FillList(m.listF, 2, r);
    FillList(m.listN, 3, r);
    FillList(m.listE, 4, r);
    FillList(m.listL, 5, r);
    FillList(m.listD, 6, r);
    FillBosses(m, r);
    FillMarks(m, r);
}

void CreepSpriteArt::FillBosses(_CreepSpriteManager& m, engine::Renderer& r) {
    // Per boss level the pairs of Darkness, Earth, Fire, Light, Nature, Water: a summoned boss
    // shows the first of a pair as its front view.
    m.listB.clear();
    // Each boss level takes 12 entries, front before back, unlike FillList. Light is the fourth
    // pair, so at level 2 it sits at 24 + 6 = 30 and 31. Multiplying by 3 spreads the three boss
    // levels over body levels 0, 3 and 6.
    for (int level = 0; level < 3; ++level)
        for (int type : {6, 4, 2, 5, 3, 1}) {
            m.listB.push_back(Make(r, type, level * 3, true, true));
            m.listB.push_back(Make(r, type, level * 3, false, true));
        }
    // The separate boss pair is Composite at the highest body level.
    m.bossF = Make(r, 0, 6, true, true);
    m.bossB = Make(r, 0, 6, false, true);
}

}  // namespace Zorvat
