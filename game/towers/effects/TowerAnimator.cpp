/*
 * Remembers the latest trigger and its time, and draws a 0.8 second ring from them; a new trigger
 * replaces the old one and restarts the clock.
 */
#include "game/towers/effects/TowerAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"

namespace Zorvat {

void TowerAnimator::SetTrigger(const std::string& name) {
    lastTrigger = name;
    triggeredAt = engine::Time::time;
    ++triggerCount;
}

void TowerAnimator::Draw(engine::Renderer& r, const engine::Camera& cam) {
    // A negative time means nothing has fired yet; shots are recorded but draw no ring.
    if (triggeredAt < 0 || lastTrigger == "Shoot") return;
    const float age = static_cast<float>(engine::Time::time - triggeredAt);
    if (age > 0.8f) return;
    const float f = age / 0.8f;
    const bool building = lastTrigger == "Construct";
    engine::WorldBatch b(cam);
    const engine::Color c = building ? engine::Color(255, 230, 140) : engine::Color(200, 200, 200);
    // Construct grows the ring from 0.3 to 0.8, other triggers shrink it back; halfway both are at
    // 0.55 with alpha 110.
    b.GroundRing(transform()->position() + glm::vec3(0.f, 0.03f, 0.f),
                 building ? 0.3f + 0.5f * f : 0.8f - 0.5f * f, 0.06f,
                 c.WithAlpha(static_cast<uint8_t>(220 * (1 - f))));
    b.Flush(r);
}

}  // namespace Zorvat
