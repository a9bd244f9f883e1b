/*
 * Turns the time since the object was last enabled into a phase t from 0 to 1, which sets the size
 * and opacity of every shape; enabling it again restarts the splash.
 */
#include "game/towers/ShotImpactView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"

namespace Zorvat {

void ShotImpactView::OnEnable() {
    since_ = engine::Time::time;
}

void ShotImpactView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const float t = static_cast<float>((engine::Time::time - since_) / kSeconds);
    if (t < 0.f || t >= 1.f) return;
    glm::vec3 at = transform()->position();
    at.y = 0.06f;
    // At 0.2 s, t is 0.5: the ring's alpha is 110, the disc's 36, and both reach 0.78 units.
    const auto fade = static_cast<uint8_t>(std::clamp((1.f - t) * 220.f, 0.f, 255.f));
    engine::WorldBatch b(cam);
    b.GroundDisc(at, kRadius * (0.3f + 0.7f * t), colour_.WithAlpha(fade / 3));
    b.GroundRing(at, kRadius * (0.3f + 0.7f * t), 0.12f, colour_.WithAlpha(fade));
    if (t < 0.5f)
        b.BillboardDisc(at + glm::vec3(0, 0.3f, 0), 0.35f * (1.f - t),
                        colour_.Lerp(engine::Color(255, 255, 255), 0.6f).WithAlpha(fade));
    b.Flush(r);
}

}  // namespace Zorvat
