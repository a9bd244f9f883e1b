// The creep pictures, made by code: the element colour, a body with more and longer spikes at
// each sprite level, a face on the front view and a spine on the back view. Both views lean to
// one side, so that mirroring shows.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "game/waves/Sprite.h"

namespace Zorvat {

class _CreepSpriteManager;

class CreepSpriteArt {
  public:
    static constexpr int kSize = 64;  // pixels per side

    // Body colour of a wave type index (0 Composite, 1..6 Water, Fire, Nature, Earth, Light,
    // Darkness).
    static engine::Color ElementColor(int type);
    // `size` × `size` pixels, row by row from the top, bytes R, G, B, A in memory order.
    static std::vector<uint32_t> Pixels(int type, int level, bool frontView, bool boss = false,
                                        int size = kSize);
    static Sprite Make(engine::Renderer& r, int type, int level, bool frontView, bool boss = false);
    // The backdrop: a disc of `kBackdropColor` at alpha 110 inside a rim at alpha 220 from
    // `kBackdropRim` of the radius out, smooth at its edges.
    static constexpr engine::Color kBackdropColor{11, 11, 14};
    static constexpr float kBackdropRim = 0.887f;
    static std::vector<uint32_t> BackdropPixels(int size = kSize);
    // The badge: white inside `kBadgeInner` of the radius, a rim of (10, 10, 10) at alpha 220.
    static constexpr float kBadgeInner = 0.82f;
    static std::vector<uint32_t> BadgePixels(int size = kSize);
    // Fills every list of the sprite manager: per element the back views of levels 0..6 then
    // the front views (a wave shows the second half as its front); the summoned bosses of
    // levels 0..2, front then back per pair; the bonus boss.
    static void FillSpriteManager(_CreepSpriteManager& m, engine::Renderer& r);
    // The parts of it: one element's list (`type` as for ElementColor), the bosses' pictures,
    // the backdrop and the badge.
    static void FillList(std::vector<Sprite>& list, int type, engine::Renderer& r);
    static void FillBosses(_CreepSpriteManager& m, engine::Renderer& r);
    static void FillMarks(_CreepSpriteManager& m, engine::Renderer& r);
};

}  // namespace Zorvat
