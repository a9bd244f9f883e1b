// Turns pointer input on the map into taps and double taps for the selection, and the back key
// into a pause request.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace ZORVAT_UI {

class UIInput : public engine::Component {
  public:
    glm::vec3 firstPos{-99999.f, 0.f, 0.f};
    float downTime = -999.f;
    glm::vec3 lastPos{-99999.f, 0.f, 0.f};
    float lastTime = -999.f;

    void Update() override;

    static void OnTap(glm::vec2 p);
    static void OnDoubleTap(glm::vec2 p);
};

}  // namespace ZORVAT_UI
