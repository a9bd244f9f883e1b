/*
 * Picks one of four pictures from the direction to the tower's target. Update turns that direction
 * into a heading and a sprite; Draw snaps the heading to its quarter and shows it as a pointer.
 * With no target, the last view stays.
 */
#include "game/towers/effects/ZORVAT_TowerSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/WorldBatch.h"
#include "game/towers/UnitTower.h"
#include "game/types/DrawLayers.h"

namespace Zorvat {

void ZORVAT_TowerSprite::Awake() {
    tower = gameObject()->GetComponent<UnitTower>();
}

float ZORVAT_TowerSprite::HeadingOf(float dx, float dz) {
    // With x first, 0 degrees is +z and 90 is +x; a direction of (-1, 0) gives -90, which becomes
    // 270.
    float deg = glm::degrees(std::atan2(dx, dz));
    if (deg < 0) deg += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0.
    return deg >= 360.f ? 0.f : deg;
}

Sprite ZORVAT_TowerSprite::ViewFor(float h) const {
    if (h > 45 && h <= 135) return NE;
    if (h > 135 && h <= 225) return SE;
    if (h > 225 && h <= 315) return SW;
    // The quarter that crosses zero: above 315, or up to and including 45.
    return NW;
}

void ZORVAT_TowerSprite::Update() {
    if (!tower) return;
    Unit* t = tower->target.Get();
    if (!t) return;
    const glm::vec3 aim = t->GetTargetT()->position() - transform()->position();
    // A target straight above or below has no heading, so keep the last one.
    if (std::abs(aim.x) + std::abs(aim.z) < 1e-5f) return;
    heading = HeadingOf(aim.x, aim.z);
    spRenderer.sprite = ViewFor(heading);
}

void ZORVAT_TowerSprite::Draw(engine::Renderer& r, const engine::Camera& cam) {
    if (!tower || tower->isSampleTower || !spRenderer.enabled) return;
    // The view's quarter, as a short pointer over the tower.
    const float mid = heading > 45 && heading <= 135    ? 90.f
                      : heading > 135 && heading <= 225 ? 180.f
                      : heading > 225 && heading <= 315 ? 270.f
                                                        : 0.f;
    const float rad = glm::radians(mid);
    const glm::vec3 top = transform()->position() + glm::vec3(0.f, 0.95f, 0.f);
    engine::WorldBatch b(cam);
    b.Line(top, top + glm::vec3(std::sin(rad), 0.f, std::cos(rad)) * 0.45f,
           engine::Color(30, 30, 30, 200), 3.f);
    b.FlushLayered(r, DrawLayer::kAir);
}

}  // namespace Zorvat
