// Draws a tower: a square base on its tile in the element colour of its damage type, with a
// smaller raised top. Previews draw see-through.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace Zorvat {

class TowerView : public engine::Drawable {
  public:
    static constexpr int kOrder = -1;  // over the map, under the creeps

    TowerView() { order = kOrder; }

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    static engine::Color BaseColor(int damageType, bool sample);

  private:
    // The base lines up with the tiles of the platform under the tower; looked up again only
    // when the tower has moved.
    float BaseYaw();

    glm::vec3 yawFor_{0.f, -1e9f, 0.f};
    float baseYaw_ = 0.f;
};

}  // namespace Zorvat
