// The bobbing pointer of the tutorials: it sits beside the widget it points at (above it,
// pointing down, or below a widget near the top of the screen, pointing up) and dips along its
// own height in real time, so it moves while the game is stopped. Without a target it waits far
// off screen.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ZORVAT_UI {

class TutorialArrow : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    glm::vec2 restPosition{-99999.f, -99999.f};  // in its parent, before the bob

    void Update() override;
    void PointAt(engine::GameObject* widget);
    // `count` pointers under a pop-up's root, waiting off screen.
    static std::vector<engine::Ref<engine::GameObject>> CreatePointers(engine::GameObject* root,
                                                                       int count);
    // Points the pointers at `targets` in order; the others go off screen.
    static void PointAll(const std::vector<engine::Ref<engine::GameObject>>& pointers,
                         const std::vector<engine::GameObject*>& targets);
    // The bob at real time `t`, in the arrow's own heights (negative: downwards, y up).
    static float Bob(double t);
    // Whether it points up at a widget below it (near the top of the screen).
    bool pointsUp = false;

  private:
    void Follow();
};

}  // namespace ZORVAT_UI
