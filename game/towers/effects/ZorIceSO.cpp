/*
 * Grows an icy disc from min to max radius over about two seconds, then leaves it at half
 * strength. The size lives in the ParticleSystem's startSize as a diameter, which Radius halves
 * again for drawing.
 */
#include "game/towers/effects/ZorIceSO.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/towers/effects/ParticleSystem.h"

namespace Zorvat {

void ZorIceSO::Awake() {
    pSystem = gameObject()->GetComponent<ParticleSystem>();
    if (!pSystem) pSystem = gameObject()->AddComponent<ParticleSystem>();
}

void ZorIceSO::OnEnable() {
    // A pooled object comes back with its old size, so growth restarts from min here.
    t = 0;
    growing = true;
    if (pSystem) pSystem->startSize = min * 2;
}

void ZorIceSO::Update() {
    if (!growing) return;
    if (t >= 1) {
        growing = false;
        return;
    }
    // With min 1 and max 5, t at 0.5 gives radius 3 and a startSize of 6.
    if (pSystem) pSystem->startSize = (min + std::clamp(t, 0.f, 1.f) * (max - min)) * 2;
    // Half a unit per second, so t reaches 1 after two seconds.
    t += engine::Time::deltaTime * 0.5f;
}

float ZorIceSO::Radius() const {
    return pSystem ? pSystem->startSize * 0.5f : min;
}

void ZorIceSO::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const glm::vec3 c = transform()->position() + glm::vec3(0.f, 0.05f, 0.f);
    const float fade = growing ? 1.f : 0.5f;
    engine::WorldBatch b(cam);
    b.GroundDisc(c, Radius(), engine::Color(170, 225, 255, static_cast<uint8_t>(50 * fade)));
    b.GroundRing(c, Radius(), 0.35f,
                 engine::Color(220, 245, 255, static_cast<uint8_t>(220 * fade)));
    b.GroundRing(c, Radius() * 0.85f, 0.12f,
                 engine::Color(150, 210, 255, static_cast<uint8_t>(160 * fade)));
    b.Flush(r);
}

}  // namespace Zorvat
