/*
 * Draws a chain of jagged bolts one after another, each fading on its own clock. A caller uses
 * Reset, then Activate, then AddPoint: Reset empties the point list, and DrawChain waits one frame
 * before it counts the points. DrawChain gives each bolt its ends, seed and fade rate, Update
 * lowers the alpha, and Draw strokes the bolts that still have some. curID ties a running routine
 * to its activation, so a Reset ends the chain at its next step.
 */
#include "game/towers/effects/SCEffects_LightningChain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"

namespace Zorvat {

namespace {
// Fixed pseudo-random numbers for the look, so drawing takes nothing from the game's generator.
float Hash(int a, int b) {
    // Mixes both inputs so that neighbouring points get unrelated offsets; the low 24 bits over
    // 2^24 give a value in [0, 1).
    uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 2246822519u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffff) / 16777216.f;
}
}  // namespace

void SC_LightningBolt::Draw(engine::WorldBatch& b, float strength) const {
    if (!drawn || alphaValue <= 0) return;
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // One segment per segmentLength, at least 1 and at most 64: a bolt 3 long with 0.4 segments
    // gets 7.
    const int n = std::clamp(static_cast<int>(len / std::max(segmentLength, 0.05f)), 1, 64);
    const glm::vec3 side =
        len > 1e-4f ? glm::normalize(glm::cross(d, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    const uint8_t a = static_cast<uint8_t>(std::clamp(alphaValue, 0.f, 1.f) * 255.f);
    glm::vec3 prev = from;
    // The last point skips the offset, so the bolt ends exactly on its target. The seed is fixed
    // per bolt, which keeps the jags still from frame to frame.
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / n;
        glm::vec3 p = from + d * f;
        if (i < n) {
            // Inner points move off the straight line by a little.
            p += side * ((Hash(seed, i) - 0.5f) * 0.35f) +
                 glm::vec3(0, (Hash(seed, i + 97) - 0.5f) * 0.3f, 0);
        }
        b.Line(prev, p, startColour.Lerp(endColour, f).WithAlpha(a),
               std::max(1.f, strength * 0.6f));
        prev = p;
    }
    // The light of the bolt.
    b.BillboardDisc(from + d * 0.5f, 0.25f, startColour.WithAlpha(static_cast<uint8_t>(a / 4)));
}

void SCEffects_LightningChain::Awake() {
    lightningBolts.clear();
    // Bolts copy the settings here, so later changes to the chain's colours or segment length do
    // not reach them.
    for (int i = 0; i < numberOfBounces; ++i) {
        SC_LightningBolt bolt;
        bolt.index = i;
        bolt.segmentLength = segmentLength;
        bolt.startColour = startColour;
        bolt.endColour = endColour;
        lightningBolts.push_back(bolt);
    }
    if (!forZorvat) {
        for (int i = 0; i < numberOfBounces; ++i)
            targets.emplace_back(engine::Random::Range(-5.f, 5.f), engine::Random::Range(1.f, 3.f),
                                 engine::Random::Range(-5.f, 5.f));
        for (SC_LightningBolt& bolt : lightningBolts) bolt.isActive = true;
    }
}

void SCEffects_LightningChain::Reset() {
    curID = -1;
    targets.clear();
    for (SC_LightningBolt& bolt : lightningBolts) {
        bolt.alphaValue = 1;
        bolt.drawn = false;
    }
}

void SCEffects_LightningChain::Activate() {
    curID = engine::Random::Range(1, 999999);
    for (SC_LightningBolt& bolt : lightningBolts) bolt.isActive = true;
    StartRoutine(DrawChain(curID));
}

engine::Routine SCEffects_LightningChain::DrawChain(int id) {
    // The points are added right after the activation.
    co_await engine::NextFrame();
    const int count = static_cast<int>(targets.size());
    // With forZorvat, bolts join neighbouring points, so 4 points make 3 bolts; otherwise the
    // first starts at this object and 4 points make 4.
    for (int i = 0; forZorvat ? i < count - 1 : i < count; ++i) {
        // A newer activation or a Reset has changed curID, or the chain has run out of bolts.
        if (curID != id || i >= static_cast<int>(lightningBolts.size())) co_return;
        SC_LightningBolt& bolt = lightningBolts[static_cast<size_t>(i)];
        bolt.from = forZorvat
                        ? targets[static_cast<size_t>(i)]
                        : (i == 0 ? transform()->position() : targets[static_cast<size_t>(i - 1)]);
        bolt.to = targets[static_cast<size_t>(forZorvat ? i + 1 : i)];
        bolt.alphaValue = 1;
        // Between 2 and 4 alpha per second, so a bolt lasts a quarter to half a second.
        bolt.fadeRate = 2.f + 2.f * Hash(id, i);
        bolt.seed = id * 31 + i;
        bolt.drawn = true;
        co_await engine::Seconds(timeBetweenBounces);
    }
}

void SCEffects_LightningChain::Update() {
    for (SC_LightningBolt& bolt : lightningBolts)
        if (bolt.drawn) bolt.alphaValue -= bolt.fadeRate * engine::Time::deltaTime;
}

void SCEffects_LightningChain::Draw(engine::Renderer& r, const engine::Camera& cam) {
    engine::WorldBatch b(cam);
    for (const SC_LightningBolt& bolt : lightningBolts)
        if (bolt.isActive) bolt.Draw(b, lightningStrength);
    b.Flush(r);
}

}  // namespace Zorvat
