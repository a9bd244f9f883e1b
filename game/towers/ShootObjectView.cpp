#include "game/towers/ShootObjectView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/combat/ShootObject.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/SCEffects_LightningChain.h"
#include "game/towers/effects/ZorIceSO.h"
#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {
namespace {

using engine::Color;
using Kind = ShootObject::_ShootObjectType;

constexpr float kGameUnitsPerWorldUnit = 64.5f;
constexpr float kTwoPi = 6.2831853f;
constexpr int kDarkness = 6;

// A small, repeatable scatter for the look of arcs and clouds: no game randomness is used, so
// drawing never changes a match.
float Jitter(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<float>(x & 0xFFFF) / 65535.f * 2.f - 1.f;
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void ShootObjectView::OnEnable() {
    start_ = transform()->position();
    since_ = engine::Time::time;
    colour_ =
        CreepSpriteArt::ElementColor(kDarkness);  // a shot without a tower: the Darkness transfer
    splash_ = 0;
}

void ShootObjectView::Remember(const ShootObject& so) {
    if (const UnitTower* t = so.Tower()) {
        colour_ = CreepSpriteArt::ElementColor(t->damageType);
        splash_ = std::max(t->aoeRadius, 0.f) / kGameUnitsPerWorldUnit;
    }
}

void ShootObjectView::DrawProjectile(engine::WorldBatch& b, const glm::vec3& pos,
                                     const ShootObject& so) {
    // A trail back towards where it was fired from, at most a unit long.
    const glm::vec3 back = start_ - pos;
    const float len = glm::length(back);
    if (len > 0.05f) {
        const glm::vec3 tail = pos + back / len * std::min(len, 1.6f);
        b.Line(tail, pos, colour_.WithAlpha(110), 8.f);
        b.Line(pos + (tail - pos) * 0.5f, pos, colour_.Lerp(Color(255, 255, 255), 0.4f), 4.f);
    }
    // Splash shots are fatter; a bounce or cluster shot a little smaller.
    const float r = (splash_ > 0 ? 0.3f : 0.22f) * (so.chainShootCount > 0 ? 0.8f : 1.f);
    b.BillboardDisc(pos, r * 1.6f, colour_.WithAlpha(70));
    b.BillboardDisc(pos, r, colour_);
    b.BillboardDisc(pos, r * 0.45f, colour_.Lerp(Color(255, 255, 255), 0.7f));
}

void ShootObjectView::DrawLightning(engine::WorldBatch& b, const glm::vec3& pos,
                                    const ShootObject& so) {
    // From where the bolt left to where it struck, redrawn jagged every frame.
    const glm::vec3 to = so.targetPos, from = start_;
    const glm::vec3 along = to - from;
    if (glm::length(along) < 0.01f) return;
    glm::vec3 side = glm::cross(glm::normalize(along), glm::vec3(0, 1, 0));
    if (glm::length(side) < 0.1f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    constexpr int kSegments = 7;
    const uint64_t seed = engine::Time::frameCount / 3 + serial() * 131;
    glm::vec3 prev = from;
    for (int i = 1; i <= kSegments; ++i) {
        const float t = static_cast<float>(i) / kSegments;
        glm::vec3 p = from + along * t;
        if (i < kSegments) {
            const float amp = 0.28f * std::sin(t * 3.14159f);
            p += side * (Jitter(seed, static_cast<uint64_t>(i)) * amp) +
                 glm::vec3(0, Jitter(seed, static_cast<uint64_t>(i) + 50) * amp * 0.6f, 0);
        }
        b.Line(prev, p, colour_.Lerp(Color(120, 200, 255), 0.5f).WithAlpha(130), 7.f);
        b.Line(prev, p, kLightningCore, 2.5f);
        prev = p;
    }
    b.BillboardDisc(pos, 0.22f, kLightningCore.WithAlpha(150));
}

void ShootObjectView::DrawIce(engine::WorldBatch& b, const glm::vec3& pos, const ShootObject& so) {
    // The wave's reach grows as it travels; it lies flat on the ground.
    const float radius = std::max(so.iceAOE, 0.f) / kGameUnitsPerWorldUnit;
    const glm::vec3 ground = Flat(pos) + glm::vec3(0, 0.05f, 0);
    b.GroundDisc(ground, radius, kFrost.WithAlpha(50));
    b.GroundRing(ground, radius, 0.35f, kFrost.WithAlpha(230));
    b.GroundRing(ground, radius - 0.1f, 0.1f, Color(255, 255, 255, 230));
    b.GroundRing(ground, radius * 0.6f, 0.1f, Color(255, 255, 255, 120));
    for (int i = 0; i < 8; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 8.f;
        b.BillboardDisc(ground + glm::vec3(std::cos(a), 0.15f, std::sin(a)) * radius, 0.1f,
                        Color(240, 250, 255, 220));
    }
}

void ShootObjectView::DrawRoots(engine::WorldBatch& b, const glm::vec3& pos) {
    // A band of bark from where the line started to its growing tip, thorns along it.
    const glm::vec3 from = Flat(start_) + glm::vec3(0, 0.04f, 0);
    const glm::vec3 tip = Flat(pos) + glm::vec3(0, 0.04f, 0);
    const float len = glm::length(tip - from);
    if (len > 0.05f) {
        b.Band({from, tip}, 0.45f, kRootBark.WithAlpha(220));
        b.Band({from, tip}, 0.18f, kRootLeaf.Scaled(0.7f));
        const glm::vec3 dir = (tip - from) / len;
        const glm::vec3 side = glm::cross(dir, glm::vec3(0, 1, 0));
        for (float s = 0.3f; s < len; s += 0.45f) {
            const glm::vec3 at = from + dir * s;
            const float lean = Jitter(serial(), static_cast<uint64_t>(s * 10)) * 0.18f;
            b.Line(at, at + side * lean + glm::vec3(0, 0.35f, 0), kRootLeaf, 3.f);
        }
    }
    b.BillboardDisc(tip + glm::vec3(0, 0.15f, 0), 0.2f, kRootLeaf);
}

void ShootObjectView::DrawWind(engine::WorldBatch& b, const glm::vec3& pos) {
    // Three arms of puffs turning round the storm's centre, as wide as its reach.
    const float reach = std::max(splash_, 0.8f);
    const glm::vec3 ground = Flat(pos) + glm::vec3(0, 0.05f, 0);
    b.GroundDisc(ground, reach, kWind.WithAlpha(35));
    const float spin = static_cast<float>(engine::Time::time - since_) * 4.f;
    for (int arm = 0; arm < 3; ++arm) {
        for (int k = 1; k <= 6; ++k) {
            const float f = static_cast<float>(k) / 6.f;
            const float a = spin + kTwoPi * static_cast<float>(arm) / 3.f + f * 2.2f;
            const glm::vec3 p = ground + glm::vec3(std::cos(a) * reach * f, 0.25f + 0.5f * f,
                                                   std::sin(a) * reach * f);
            b.BillboardDisc(p, 0.1f + 0.12f * f,
                            kWind.WithAlpha(static_cast<uint8_t>(230 - 120 * f)));
        }
    }
    b.BillboardDisc(ground + glm::vec3(0, 0.4f, 0), 0.18f, colour_.Lerp(kWind, 0.5f));
}

void ShootObjectView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const ShootObject* so = gameObject()->GetComponent<ShootObject>();
    if (!so) return;
    Remember(*so);
    const glm::vec3 pos = transform()->position();
    engine::WorldBatch b(cam);
    // The ice wave and the lightning chain have views of their own on the same object; this
    // one draws them only where those are missing, so they are not drawn twice.
    switch (so->type) {
        case Kind::Electricity:
            if (!gameObject()->GetComponent<SCEffects_LightningChain>()) DrawLightning(b, pos, *so);
            break;
        case Kind::Ice:
            if (!gameObject()->GetComponent<ZorIceSO>()) DrawIce(b, pos, *so);
            break;
        case Kind::Root:
            DrawRoots(b, pos);
            break;
        case Kind::WindStorm:
            DrawWind(b, pos);
            break;
        default:
            // A landed projectile waiting on its bounce is not drawn where it fell.
            if (!so->hit) DrawProjectile(b, pos, *so);
            break;
    }
    b.Flush(r);
}

}  // namespace Zorvat
