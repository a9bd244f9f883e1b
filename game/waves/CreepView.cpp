#include "game/waves/CreepView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/scene/ColourBlindMarks.h"
#include "game/types/DrawLayers.h"
#include "game/types/ZorCreepSpecial.h"
#include "game/waves/CreepDebuffMarks.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/CreepSpriteArt.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {
namespace {
using engine::Color;
constexpr float kBossDrawScale = 1.8f;
// However far the camera is out, a creep stays large enough to tell its kind.
constexpr float kMinScreenSize = 18.f;
using engine::Renderer;
using engine::Vertex;

uint8_t Fade(uint8_t a, uint8_t alpha) {
    return static_cast<uint8_t>(a * alpha / 255);
}

void DrawHPBar(Renderer& r, glm::vec2 topLeft, float width, float fraction, uint8_t alpha) {
    const float h = std::max(3.f, width * 0.12f);
    std::vector<Vertex> v;
    const glm::vec2 br = topLeft + glm::vec2(width, h);
    Renderer::AppendQuad(v, topLeft, {br.x, topLeft.y}, br, {topLeft.x, br.y},
                         Color(20, 20, 20, Fade(200, alpha)));
    const float f = std::clamp(fraction, 0.f, 1.f);
    // Green when whole, through yellow to red when nearly dead.
    const Color fill = Color(220, 40, 30).Lerp(Color(60, 210, 60), f).WithAlpha(alpha);
    const glm::vec2 in = topLeft + glm::vec2(1.f, 1.f);
    const glm::vec2 inEnd = {in.x + (width - 2.f) * f, br.y - 1.f};
    if (f > 0.f) Renderer::AppendQuad(v, in, {inEnd.x, in.y}, inEnd, {in.x, inEnd.y}, fill);
    r.DrawLayered(DrawLayer::kMarks, v);
}

Sprite Badge() {
    return _CreepSpriteManager::instance ? _CreepSpriteManager::instance->badge : 0;
}

// A small badge with a mark of the ability drawn in it.
void DrawIndicator(Renderer& r, glm::vec2 c, float radius, _ZorCreepSpecial ab, uint8_t alpha) {
    std::vector<Vertex> v;
    const Color fill = CreepView::AbilityColor(ab).WithAlpha(alpha);
    if (const Sprite badge = Badge()) {
        const auto quad = CreepView::SpriteQuad(c, radius * 2.f, false, fill);
        r.DrawLayered(DrawLayer::kMarks, quad.data(), quad.size(), badge);
    } else {
        Renderer::AppendDisc(v, c, radius, Color(15, 15, 15, Fade(220, alpha)));
        Renderer::AppendDisc(v, c, radius * 0.8f, fill);
        r.DrawLayered(DrawLayer::kMarks, v);
        v.clear();
    }
    const Color mark(255, 255, 255, alpha);
    const float k = radius * 0.45f, w = std::max(1.f, radius * 0.25f);
    switch (ab) {
        case _ZorCreepSpecial::Healing:  // a cross
            Renderer::AppendLine(v, c - glm::vec2(k, 0), c + glm::vec2(k, 0), mark, w);
            Renderer::AppendLine(v, c - glm::vec2(0, k), c + glm::vec2(0, k), mark, w);
            break;
        case _ZorCreepSpecial::Fast:  // a chevron
            Renderer::AppendLine(v, c + glm::vec2(-k, -k), c + glm::vec2(k * 0.6f, 0), mark, w);
            Renderer::AppendLine(v, c + glm::vec2(k * 0.6f, 0), c + glm::vec2(-k, k), mark, w);
            break;
        case _ZorCreepSpecial::TimeLapse:  // clock hands
            Renderer::AppendLine(v, c, c - glm::vec2(0, k), mark, w);
            Renderer::AppendLine(v, c, c + glm::vec2(k * 0.7f, 0), mark, w);
            break;
        default:  // a dot
            Renderer::AppendDisc(v, c, k * 0.6f, mark);
            break;
    }
    r.DrawLayered(DrawLayer::kMarkSigns, v);
}
}  // namespace

std::array<Vertex, 6> CreepView::SpriteQuad(glm::vec2 centre, float size, bool mirrored, Color tint,
                                            glm::vec4 visible) {
    // Left and right edges on screen, as fractions of the picture across it.
    const float left = mirrored ? 1.f - visible.z : visible.x;
    const float right = mirrored ? 1.f - visible.x : visible.z;
    const float u0 = mirrored ? visible.z : visible.x, u1 = mirrored ? visible.x : visible.z;
    const glm::vec2 corner = centre - glm::vec2(size * 0.5f);
    const float x0 = corner.x + left * size, x1 = corner.x + right * size;
    const float y0 = corner.y + visible.y * size, y1 = corner.y + visible.w * size;
    const Vertex tl{{x0, y0}, tint, {u0, visible.y}};
    const Vertex tr{{x1, y0}, tint, {u1, visible.y}};
    const Vertex br{{x1, y1}, tint, {u1, visible.w}};
    const Vertex bl{{x0, y1}, tint, {u0, visible.w}};
    return {tl, tr, br, tl, br, bl};
}

_ZorCreepSpecial CreepView::IndicatedAbility(const UnitCreep& c) {
    _ZorCreepSpecial ab = _ZorCreepSpecial::None;
    if (c.healing) ab = _ZorCreepSpecial::Healing;
    if (c.fast) ab = _ZorCreepSpecial::Fast;
    if (c.undead) ab = _ZorCreepSpecial::Undead;
    if (c.regen) ab = _ZorCreepSpecial::Regen;
    if (c.mechanical) ab = _ZorCreepSpecial::Mechanical;
    if (c.avenger) ab = _ZorCreepSpecial::Avenger;
    if (c.timeLapse) ab = _ZorCreepSpecial::TimeLapse;
    if (c.bulky) ab = _ZorCreepSpecial::Bulky;
    return ab;
}

Color CreepView::AbilityColor(_ZorCreepSpecial ab) {
    switch (ab) {
        case _ZorCreepSpecial::Healing:
            return {70, 200, 90};
        case _ZorCreepSpecial::Fast:
            return {240, 200, 40};
        case _ZorCreepSpecial::Undead:
            return {130, 70, 170};
        case _ZorCreepSpecial::Regen:
            return {40, 170, 150};
        case _ZorCreepSpecial::Mechanical:
            return {150, 150, 160};
        case _ZorCreepSpecial::Avenger:
            return {210, 50, 50};
        case _ZorCreepSpecial::TimeLapse:
            return {70, 130, 230};
        default:
            return {200, 200, 200};
    }
}

float CreepView::ScreenSize(const engine::Camera& cam, glm::vec2* centre, bool* behind) const {
    const UnitCreep* creep = gameObject()->GetComponent<UnitCreep>();
    if (!creep || !creep->spAnim) return 0.f;
    const CreepSpriteAnimation& sp = *creep->spAnim;
    // A summoned boss stands out from its wave: clearly larger, with its element's ring.
    const float boss = creep->isZorBoss >= 0 ? kBossDrawScale : 1.f;
    const float size = std::abs(sp.thisT->localScale.x) * worldSizePerScale * boss;
    // The sprite stands on the ground at the sprite node.
    const glm::vec3 at = sp.thisT->position() + glm::vec3(0.f, size * 0.5f, 0.f);
    bool back = false;
    const glm::vec2 sc = cam.WorldToScreen(at, &back);
    if (centre) *centre = sc;
    if (behind) *behind = back;
    return std::max(cam.PixelsPerUnitAt(at) * size, kMinScreenSize * boss);
}

void CreepView::Draw(Renderer& r, const engine::Camera& cam) {
    UnitCreep* creep = gameObject()->GetComponent<UnitCreep>();
    if (!creep || !creep->spAnim) return;
    const CreepSpriteAnimation& sp = *creep->spAnim;
    if (!sp.spRenderer.enabled || !sp.gameObject()->activeInHierarchy()) return;

    bool behind = false;
    glm::vec2 sc;
    const float px = ScreenSize(cam, &sc, &behind);
    if (behind || px < 1.f) return;
    const Color tint = sp.spRenderer.color;
    // A dark backdrop keeps the creep apart from a path of its own colour on every map.
    const Sprite backdrop =
        _CreepSpriteManager::instance ? _CreepSpriteManager::instance->backdrop : 0;
    if (backdrop) {
        // The picture's rim is as wide as the ring drawn without it, centred on the same circle.
        const float outer = px * 0.5f + std::max(1.5f, px * 0.06f) * 0.5f;
        const auto quad = SpriteQuad(sc, outer * 2.f, false, Color(255, 255, 255, tint.a));
        r.DrawLayered(DrawLayer::kBackdrop, quad.data(), quad.size(), backdrop);
    } else {
        std::vector<Vertex> v;
        Renderer::AppendDisc(v, sc, px * 0.5f, Color(12, 12, 16, Fade(110, tint.a)));
        Renderer::AppendRing(v, sc, px * 0.5f, Color(10, 10, 12, Fade(220, tint.a)),
                             std::max(1.5f, px * 0.06f));
        r.DrawLayered(DrawLayer::kBackdrop, v);
    }

    if (creep->invincible) {
        std::vector<Vertex> v;
        Renderer::AppendRing(v, sc, px * 0.62f, Color(140, 220, 255, Fade(200, tint.a)),
                             std::max(1.5f, px * 0.06f));
        r.DrawLayered(DrawLayer::kBackdrop, v);
    }
    DrawBossRing(r, *creep, sc, px, tint.a);
    if (sp.spRenderer.sprite != 0) {
        // Only the part of the picture that shows: a creep's picture has a clear border.
        const auto quad =
            SpriteQuad(sc, px, sp.Mirrored(), tint, r.VisibleBounds(sp.spRenderer.sprite));
        r.DrawLayered(DrawLayer::kSprite, quad.data(), quad.size(), sp.spRenderer.sprite);
    } else {
        std::vector<Vertex> v;  // no picture: a plain disc keeps the creep visible
        // Tinted as the sprite would be (red while burning), in the creep's element colour.
        const Color body = CreepSpriteArt::ElementColor(creep->damageType);
        const Color shown(static_cast<uint8_t>(body.r * tint.r / 255),
                          static_cast<uint8_t>(body.g * tint.g / 255),
                          static_cast<uint8_t>(body.b * tint.b / 255), tint.a);
        Renderer::AppendDisc(v, sc, px * 0.4f, shown);
        r.DrawLayered(DrawLayer::kSprite, v);
    }

    if (creep->dead) return;  // the bar and the badge go with the creep's life
    if (ColourBlindMarks::on)
        ColourBlindMarks::Draw(r, sc + glm::vec2(0.f, px * 0.55f), px * 0.32f,
                               ColourBlindMarks::Letter(creep->damageType), tint.a);
    // The bar is as wide as the creep, so bars of a crowded wave stay apart, and only a
    // damaged creep has one.
    const float barWidth = px * 0.8f;
    const glm::vec2 barPos = sc + glm::vec2(-barWidth * 0.5f, -px * 0.5f - 6.f);
    const float fraction = creep->fullHP > 0 ? creep->HP / creep->fullHP : 0.f;
    if (drawHPBar && fraction < 1.f) DrawHPBar(r, barPos, barWidth, fraction, tint.a);
    DrawDebuffMarks(r, *creep, barPos, barWidth, tint.a);
    const bool indicatorShown =
        creep->abIndicatorT && creep->abIndicatorT->gameObject()->activeSelf();
    const _ZorCreepSpecial ab = IndicatedAbility(*creep);
    if (indicatorShown && ab != _ZorCreepSpecial::None) {
        const float radius = std::max(4.f, px * 0.14f);
        DrawIndicator(r, barPos + glm::vec2(-radius - 2.f, 2.f), radius, ab, tint.a);
    }
}

}  // namespace Zorvat
