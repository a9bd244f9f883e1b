/*
 * Works out which tower debuffs a creep carries and draws them as a centred row of badges above
 * its HP bar, and draws the two rings of a summoned boss. DebuffMarksOf reads the creep's buff
 * fields into letter and colour pairs, and DrawDebuffMarks lays those out. Nothing is kept between
 * frames: the row is rebuilt from the creep on each call.
 */
#include "game/waves/CreepDebuffMarks.h"

#include <algorithm>
#include <string>

#include "engine/render/Renderer.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "game/types/DrawLayers.h"
#include "game/waves/CreepSpriteArt.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
using engine::Color;

bool On(float level1, float level2) {
    return level1 > 0 || level2 > 0;
}
// Scales a shape's own alpha by the caller's fade. The product is computed as int, so it cannot
// wrap: 220 at alpha 128 gives 28160 / 255 = 110.
uint8_t Fade(uint8_t a, uint8_t alpha) {
    return static_cast<uint8_t>(a * alpha / 255);
}
}  // namespace

// The order of the tests is the order of the badges from left to right. Both levels of a buff
// share one badge, and an inactive debuff leaves no gap: Muck and Jinx alone give M, J.
std::vector<DebuffMark> DebuffMarksOf(const UnitCreep& c) {
    std::vector<DebuffMark> marks;
    if (On(c.rootBuff1, c.rootBuff2)) marks.push_back({'R', Color(90, 160, 60)});
    if (On(c.muckBuff1, c.muckBuff2)) marks.push_back({'M', Color(120, 90, 50)});
    if (On(c.novaBuff1, c.novaBuff2)) marks.push_back({'N', Color(150, 200, 255)});
    if (On(c.windStormBuff1, c.windStormBuff2)) marks.push_back({'W', Color(170, 180, 190)});
    if (On(c.CorrosionBuff1, c.CorrosionBuff2)) marks.push_back({'C', Color(140, 200, 40)});
    if (On(c.incantationBuff1, c.incantationBuff2)) marks.push_back({'I', Color(190, 80, 220)});
    if (c.polarBuff > 0) marks.push_back({'P', Color(120, 220, 240)});
    if (c.jinxed) marks.push_back({'J', Color(100, 40, 130)});
    if (!c.GeyserTowerList.empty()) marks.push_back({'G', Color(40, 170, 190)});
    if (c.flameEffect.Get()) marks.push_back({'B', Color(250, 130, 20)});
    if (!c.flameThrowerBuffList.empty()) marks.push_back({'F', Color(220, 70, 20)});
    if (c.fireTowerHit > 0) marks.push_back({'H', Color(230, 30, 30)});
    return marks;
}

void DrawDebuffMarks(engine::Renderer& r, const UnitCreep& c, glm::vec2 barTopLeft, float barWidth,
                     uint8_t alpha) {
    const std::vector<DebuffMark> marks = DebuffMarksOf(c);
    if (marks.empty()) return;
    // A bar 40 wide gives radius 6.4 and step 14.08; bars under about 31 or over about 56 hit the
    // limits.
    const float radius = std::clamp(barWidth * 0.16f, 5.f, 9.f);
    const float step = radius * 2.2f;
    const float y = barTopLeft.y - radius - 2.f;
    // Centres the row: three marks start one step left of the bar's middle, a single mark sits on
    // it.
    float x = barTopLeft.x + barWidth * 0.5f - step * (static_cast<float>(marks.size()) - 1) * 0.5f;
    std::vector<engine::Vertex> v;
    // Without a manager or a badge texture this is 0, and the badges are built from plain discs
    // instead.
    const Sprite badge = _CreepSpriteManager::instance ? _CreepSpriteManager::instance->badge : 0;
    for (const DebuffMark& m : marks) {
        if (badge) {
            const float h = radius;
            const Color c = m.color.WithAlpha(alpha);
            const glm::vec2 p(x, y);
            v.insert(v.end(), {{p + glm::vec2(-h, -h), c, {0, 0}},
                               {p + glm::vec2(h, -h), c, {1, 0}},
                               {p + glm::vec2(h, h), c, {1, 1}},
                               {p + glm::vec2(-h, -h), c, {0, 0}},
                               {p + glm::vec2(h, h), c, {1, 1}},
                               {p + glm::vec2(-h, h), c, {0, 1}}});
        } else {
            // The dark disc must go in first: the smaller coloured one covers its middle and
            // leaves the rim.
            engine::Renderer::AppendDisc(v, {x, y}, radius, Color(10, 10, 10, Fade(220, alpha)));
            engine::Renderer::AppendDisc(v, {x, y}, radius * 0.82f, m.color.WithAlpha(alpha));
        }
        x += step;
    }
    r.DrawLayered(DrawLayer::kMarks, v, badge);
    if (radius < 5.f) return;  // too small for letters
    // The badge loop has moved x past the row's end, so the letters start again from the first
    // centre.
    x = barTopLeft.x + barWidth * 0.5f - step * (static_cast<float>(marks.size()) - 1) * 0.5f;
    for (const DebuffMark& m : marks) {
        r.DrawTextLayered(DrawLayer::kMarkSigns, std::string(1, m.letter), {x, y - radius * 0.85f},
                          radius * 1.7f, Color(255, 255, 255, alpha), engine::TextAlign::Center);
        x += step;
    }
}

void DrawBossRing(engine::Renderer& r, const UnitCreep& c, glm::vec2 centre, float px,
                  uint8_t alpha) {
    // Zero is a valid boss; only negative values mean none. Adding 1 below turns 0 into element
    // type 1, Water.
    if (c.isZorBoss < 0) return;
    const Color col = CreepSpriteArt::ElementColor(c.isZorBoss + 1);
    std::vector<engine::Vertex> v;
    // The minimum values 2 and 1 take over for sprites under about 29 and 40 pixels.
    engine::Renderer::AppendRing(v, centre, px * 0.6f, col.WithAlpha(Fade(230, alpha)),
                                 std::max(2.f, px * 0.07f));
    engine::Renderer::AppendRing(v, centre, px * 0.68f, Color(255, 240, 180, Fade(160, alpha)),
                                 std::max(1.f, px * 0.025f));
    r.DrawLayered(DrawLayer::kBackdrop, v);
}

}  // namespace Zorvat
