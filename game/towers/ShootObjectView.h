// Draws a shoot object by its kind, in the colour of the tower that fired it: a glowing bolt
// with a trail (projectile), a jagged arc (lightning chain), a spreading ring of frost (ice
// wave), a thorny band growing along the ground (roots), a spinning cloud (windstorm).
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace engine {
class WorldBatch;
}

namespace Zorvat {

class ShootObject;

class ShootObjectView : public engine::Drawable {
  public:
    static constexpr int kOrder = 1;  // over the creeps
    static constexpr engine::Color kLightningCore{235, 245, 255};
    static constexpr engine::Color kFrost{170, 225, 255};
    static constexpr engine::Color kRootBark{96, 70, 40};
    static constexpr engine::Color kRootLeaf{90, 200, 80};
    static constexpr engine::Color kWind{225, 232, 240};

    ShootObjectView() { order = kOrder; }

    // Where this use of the object started: the tower's shoot point, or the last bolt's end.
    void OnEnable() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

  private:
    // What the view keeps of the tower that fired, so a shot outlives its tower's sale.
    void Remember(const ShootObject& so);
    void DrawProjectile(engine::WorldBatch& b, const glm::vec3& pos, const ShootObject& so);
    void DrawLightning(engine::WorldBatch& b, const glm::vec3& pos, const ShootObject& so);
    void DrawIce(engine::WorldBatch& b, const glm::vec3& pos, const ShootObject& so);
    void DrawRoots(engine::WorldBatch& b, const glm::vec3& pos);
    void DrawWind(engine::WorldBatch& b, const glm::vec3& pos);

    glm::vec3 start_{0.f};
    engine::Color colour_{255, 255, 255};
    float splash_ = 0;  // world units
    double since_ = 0;  // game time of the activation
};

}  // namespace Zorvat
