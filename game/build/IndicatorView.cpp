/*
 * Draws a selection marker flat on the ground as a faint disc under a brighter ring, sized by the
 * object's x scale.
 */
#include "game/build/IndicatorView.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldBatch.h"

namespace Zorvat {

void IndicatorView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    engine::WorldBatch b(cam);
    const glm::vec3 p = transform()->position() + glm::vec3(0.f, 0.03f, 0.f);
    const float size = transform()->localScale.x;
    if (kind == Kind::Tile) {
        b.GroundDisc(p, size * 0.45f, engine::Color{255, 230, 120, 50});
        b.GroundRing(p, size * 0.42f, 0.08f * size, engine::Color{255, 230, 120, 230});
    } else {
        b.GroundDisc(p, size * 0.5f, engine::Color{120, 200, 255, 28});
        // The ring's width is fixed, unlike the tile marker's, so large ranges keep a thin line.
        b.GroundRing(p, size * 0.5f, 0.06f, engine::Color{150, 215, 255, 210});
    }
    b.Flush(r);
}

}  // namespace Zorvat
