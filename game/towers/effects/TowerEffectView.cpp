/*
 * Draws each effect purely from its kind, its settings and its age, with no particle state kept
 * between frames. OnEnable stamps the start time and, for kinds or instances with a lifetime,
 * starts the routine that hands the object back to the pool. Draw turns the age into radii,
 * heights and alphas, and sorts the shapes into a ground batch and an air batch. A ParticleSystem
 * on the same object, if there is one, supplies the emission switch and rate.
 */
#include "game/towers/effects/TowerEffectView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/effects/ParticleSystem.h"
#include "game/types/DrawLayers.h"
#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {

namespace {

using engine::Color;
using K = TowerEffectKind;

// A fixed pseudo-random number in [0, 1) per particle: looks random, draws nothing from the
// game's generator.
float Hash(int i, int salt) {
    // The salt gives one particle several independent numbers, such as its phase, angle and
    // distance; the same pair gives the same number every frame.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / 16777216.f;
}

uint8_t Alpha(float f) {
    // The clamp must come before the cast: callers pass values below 0 once an effect has run past
    // its end, and converting those to a byte is undefined.
    return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f);
}

// Rising particles around `c`: `count` of them, each living `life` seconds.
void Rising(engine::WorldBatch& b, const glm::vec3& c, float age, int count, float spread,
            float height, float size, Color from, Color to, float life) {
    for (int i = 0; i < count; ++i) {
        // Each particle loops through its life from its own offset, so they do not rise in step.
        // At age 1.0 with life 0.8 and offset 0.5, 1.75 wraps to phase 0.75: three quarters up,
        // 55% of its size and alpha 0.225.
        const float phase = std::fmod(age / life + Hash(i, 1), 1.f);
        const float ang = Hash(i, 2) * 6.2831853f;
        // Keeps particles between 30% and 100% of the spread, off the very centre.
        const float rad = spread * (0.3f + 0.7f * Hash(i, 3));
        const glm::vec3 p = c + glm::vec3(std::cos(ang) * rad * (1.f - phase * 0.5f),
                                          0.1f + phase * height, std::sin(ang) * rad);
        const Color col = from.Lerp(to, phase).WithAlpha(Alpha((1.f - phase) * 0.9f));
        b.BillboardSpot(p, size * (1.f - 0.6f * phase), col);
    }
}

}  // namespace

// Kinds without a case, Splash among them, get the light grey default.
Color TowerEffectView::KindColor(TowerEffectKind kind) {
    switch (kind) {
        case K::Slowed:
        case K::RootBuff:
        case K::MuckBuff:
        case K::WindstormBuff:
        case K::NovaBuff:
            return {120, 200, 255};
        case K::DmgAmp:
        case K::Incantation:
        case K::Enchantment:
            return {200, 90, 230};
        case K::Corrosion:
            return {140, 210, 60};
        case K::Polar:
            return {190, 240, 255};
        case K::Jinx:
            return {110, 40, 140};
        case K::Geyser:
        case K::GeyserExplode:
            return {90, 200, 230};
        case K::Flame:
        case K::FlameThrower:
            return {255, 140, 30};
        case K::Nova:
            return {230, 240, 255};
        case K::Quake:
            return {150, 110, 60};
        case K::Vapor:
            return {200, 220, 235};
        case K::Money:
            return {250, 210, 50};
        case K::Life:
            return {80, 230, 100};
        case K::Flooding:
            return {40, 110, 230};
        case K::Hail:
            return {235, 245, 255};
        case K::Obliteration:
            return {60, 20, 80};
        case K::Trickery:
            return {170, 120, 255};
        case K::Blacksmith:
            return {255, 170, 60};
        case K::Well:
            return {90, 170, 255};
        default:
            return {230, 230, 230};
    }
}

// Zero means the kind sets no timer of its own. The other times must outlast what Draw animates:
// the splash ring takes 0.4 s of its 0.8, the obliteration ring 1 s of its 1.2.
float TowerEffectView::SelfRemoval(TowerEffectKind kind) {
    switch (kind) {
        case K::Flooding:
            return 4.5f;  // the floods tick 1 to 4 s after the hit
        case K::Obliteration:
            return 1.2f;
        case K::Splash:
            return 0.8f;
        default:
            return 0.f;
    }
}

void TowerEffectView::Awake() {
    // Stays null when the object has no ParticleSystem at this point; Draw then assumes emission
    // is on at a rate of 30.
    particles_ = gameObject()->GetComponent<ParticleSystem>();
}

void TowerEffectView::OnEnable() {
    since = engine::Time::time;
    // Read at every activation: the kind is set after the component is added.
    const float life = lifetime > 0 ? lifetime : SelfRemoval(kind);
    if (life > 0) StartRoutine(ReturnAfter(life));
}

engine::Routine TowerEffectView::ReturnAfter(float seconds) {
    co_await engine::Seconds(seconds);
    ObjectPoolManager::Unspawn(gameObject());
}

void TowerEffectView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const float age = static_cast<float>(engine::Time::time - since);
    const glm::vec3 c = transform()->position();
    // A colour type of 0 or more overrides the colour of whatever kind is drawn, not just
    // splashes.
    const Color col = colorType >= 0 ? CreepSpriteArt::ElementColor(colorType) : KindColor(kind);
    const bool emitting = !particles_ || particles_->emitting;
    const float rate = particles_ ? particles_->emissionRate : 30.f;
    // What lies on the ground goes under the creeps, the particles over them.
    engine::WorldBatch g(cam), b(cam);
    const glm::vec3 ground = c + glm::vec3(0.f, 0.03f, 0.f);
    // A ring that grows to maxR over the duration while fading to nothing. Past the duration its
    // alpha stays 0, so it never restarts. With maxR 3 and duration 0.7, at 0.35 s it has radius
    // 1.5 and half alpha.
    auto expanding = [&](float maxR, float duration, float width) {
        const float t = std::clamp(age / duration, 0.f, 1.f);
        g.GroundRing(ground, std::max(0.05f, maxR * t), width, col.WithAlpha(Alpha(1.f - t)));
    };
    switch (kind) {
        case K::Slowed:
            g.GroundRing(ground, radius > 0 ? radius : 0.32f, 0.07f, col.WithAlpha(200));
            break;
        case K::DmgAmp: {
            // Swings between 0 and 1 about once a second, taking the radius from 0.42 to 0.47 and
            // the alpha from 0.5 to 0.9.
            const float pulse = 0.5f + 0.5f * std::sin(age * 6.f);
            g.GroundRing(ground, 0.42f + 0.05f * pulse, 0.06f,
                         col.WithAlpha(Alpha(0.5f + pulse * 0.4f)));
            break;
        }
        case K::Flame:
            if (emitting) {
                // One drawn particle per 10 of emission rate: 75 gives 7, 350 gives 35. The floor
                // of 3 keeps a weak flame visible.
                const int n = std::clamp(static_cast<int>(rate / 10.f), 3, 35);
                Rising(b, c, age, n, 0.3f, 1.0f, 0.12f, Color(255, 220, 80), Color(200, 30, 10),
                       0.8f);
            }
            break;
        case K::FlameThrower:
            Rising(b, c, age, 5, 0.25f, 0.6f, 0.09f, Color(255, 180, 60), Color(160, 40, 10), 0.6f);
            break;
        case K::Polar:
            for (int i = 0; i < 3; ++i) {
                // 2.094 is a third of a turn in radians, so the three spots stay evenly spaced as
                // they circle.
                const float ang = age * 2.f + i * 2.094f;
                b.BillboardSpot(c + glm::vec3(std::cos(ang) * 0.35f, 0.9f, std::sin(ang) * 0.35f),
                                0.07f, col);
            }
            break;
        case K::Jinx:
            b.BillboardSpot(c + glm::vec3(0.f, 1.25f + 0.05f * std::sin(age * 4.f), 0.f), 0.11f,
                            col.WithAlpha(220));
            break;
        case K::Geyser: {
            // The column reaches its full 0.8 height after 1.5 s and then stands still.
            const float h = std::min(age / 1.5f, 1.f) * 0.8f;
            b.Line(ground, ground + glm::vec3(0.f, h, 0.f), col, 4.f);
            g.GroundDisc(ground, 0.25f, col.WithAlpha(120));
            break;
        }
        case K::GeyserExplode:
            expanding(radius > 0 ? radius : 1.5f, 0.6f, 0.15f);
            Rising(b, c, age, 8, 0.5f, 1.5f, 0.1f, col, Color(255, 255, 255), 0.6f);
            break;
        case K::Nova:
            expanding(radius > 0 ? radius : 3.f, 0.8f, 0.2f);
            break;
        case K::Quake:
            expanding(radius > 0 ? radius : 3.f, 0.7f, 0.3f);
            // A second ring at 60% of the first one's radius, with the same timing, so both fade
            // out together.
            expanding(radius > 0 ? radius * 0.6f : 1.8f, 0.7f, 0.2f);
            break;
        case K::Vapor:
            Rising(b, c, age, 10, 1.2f, 1.2f, 0.25f, col, Color(255, 255, 255), 1.f);
            break;
        case K::Money:
            // Climbs one unit per second and is fully transparent after one second, even if the
            // object stays out longer.
            b.BillboardSpot(c + glm::vec3(0.f, 0.8f + age, 0.f), 0.15f,
                            col.WithAlpha(Alpha(1.f - age)));
            break;
        case K::Life: {
            const glm::vec3 p = c + glm::vec3(0.f, 0.8f + age, 0.f);
            const Color lc = col.WithAlpha(Alpha(1.f - age));
            // Two crossed lines make a plus sign that rises and fades like the money spot.
            b.Line(p - glm::vec3(0.15f, 0, 0), p + glm::vec3(0.15f, 0, 0), lc, 4.f);
            b.Line(p - glm::vec3(0, 0.15f, 0), p + glm::vec3(0, 0.15f, 0), lc, 4.f);
            break;
        }
        case K::Flooding: {
            const float rr = radius > 0 ? radius : 1.5f;
            // Fades in over a third of a second, holds, then fades out from 4.0 to 4.5 s. The 4.5
            // matches SelfRemoval, so change both together.
            const float fade = std::min({age * 3.f, 1.f, (4.5f - age) * 2.f});
            g.GroundDisc(ground, rr, col.WithAlpha(Alpha(fade * 0.45f)));
            // The ring swells from 70% to the full radius each second, then starts again.
            g.GroundRing(ground, rr * (0.7f + 0.3f * std::fmod(age, 1.f)), 0.05f,
                         Color(200, 230, 255).WithAlpha(Alpha(fade * 0.8f)));
            break;
        }
        case K::Hail:
            for (int i = 0; i < 12; ++i) {
                // Each stone falls 2 units in two thirds of a second and begins again at the top;
                // the offset staggers them.
                const float phase = std::fmod(age * 1.5f + Hash(i, 5), 1.f);
                const glm::vec3 p = c + glm::vec3((Hash(i, 6) - 0.5f) * 2.f, 2.f * (1.f - phase),
                                                  (Hash(i, 7) - 0.5f) * 2.f);
                b.BillboardSpot(p, 0.06f, col);
            }
            break;
        case K::Obliteration:
            expanding(radius > 0 ? radius : 2.5f, 1.f, 0.4f);
            break;
        case K::Trickery:
            g.GroundRing(ground, 0.7f, 0.06f,
                         col.WithAlpha(Alpha(0.6f + 0.3f * std::sin(age * 3.f))));
            break;
        case K::Blacksmith:
        case K::Well:
            if (emitting) Rising(b, c, age, 6, 0.4f, 1.f, 0.07f, col, Color(255, 255, 255), 1.2f);
            break;
        case K::Splash:
            expanding(radius > 0 ? radius : 0.8f, 0.4f, 0.1f);
            break;
        // Kinds with no picture of their own, such as Corrosion and the tower buffs, show a plain
        // ring in their colour.
        default:
            g.GroundRing(ground, 0.4f, 0.05f, col.WithAlpha(180));
            break;
    }
    g.FlushLayered(r, DrawLayer::kGround);
    b.FlushLayered(r, DrawLayer::kAir);
}

}  // namespace Zorvat
