// A tower's animator: named triggers and a controller whose default clips can be overridden.
// Drawn as a short pulse at the tower's foot when a construct or deconstruct trigger fires.
#pragma once
#include <map>
#include <string>

#include "engine/render/Drawable.h"

namespace Zorvat {

class TowerAnimator : public engine::Drawable {
  public:
    std::string lastTrigger;
    double triggeredAt = -1;
    int triggerCount = 0;
    // Default clip name → the clip played instead ("" for none).
    std::map<std::string, std::string> overrideController;

    void SetTrigger(const std::string& name);
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
};

}  // namespace Zorvat
