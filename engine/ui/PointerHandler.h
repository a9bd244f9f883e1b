// Components that take pointer events on a widget: enter, exit, down, up, click (down and up on
// the same widget) and drag (moved while pressed). The canvas sends them to the nearest object
// up from the widget under the pointer that has handlers.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

struct PointerEvent {
    glm::vec2 position{0.f};  // canvas units
    int pointerId = -1;       // -1 the mouse, 0.. touches
};

class PointerHandler : public Component {
  public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace engine::ui
