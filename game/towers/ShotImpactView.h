// Draws a shot's splash where it lands: a flash and a ring that spreads and fades in the colour
// of the shot's element.
#pragma once
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace Zorvat {

class ShotImpactView : public engine::Drawable {
  public:
    static constexpr int kOrder = 1;
    static constexpr double kSeconds = 0.4;  // the splash shows this long, then stays hidden
    static constexpr float kRadius = 1.2f;   // world units at its widest

    explicit ShotImpactView(engine::Color colour) : colour_(colour) { order = kOrder; }

    void OnEnable() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

  private:
    engine::Color colour_;
    double since_ = 0;
};

}  // namespace Zorvat
