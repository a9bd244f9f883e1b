// Turns a tower's picture towards its target: one of four views (NW, NE, SE, SW) by the
// heading from the tower to the target. Without pictures a pointer on the tower shows it.
#pragma once
#include "engine/render/Drawable.h"
#include "game/waves/Sprite.h"

namespace Zorvat {

class UnitTower;

class ZORVAT_TowerSprite : public engine::Drawable {
  public:
    struct SpriteRenderer {
        Sprite sprite = 0;
        bool enabled = true;
    } spRenderer;
    Sprite NW = 0, NE = 0, SE = 0, SW = 0;
    UnitTower* tower = nullptr;  // on the same object
    float heading = 45;          // degrees, of the view shown

    void Awake() override;
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // The view for a heading in degrees, [0, 360).
    Sprite ViewFor(float headingDegrees) const;
    // The heading of a horizontal direction as a look rotation's yaw, in [0, 360).
    static float HeadingOf(float dx, float dz);
};

}  // namespace Zorvat
