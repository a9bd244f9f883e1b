// A horizontal bar with a value from 0 to 1: a track, the filled part and, when interactable,
// a knob the pointer drags. Also used read-only as a progress bar.
#pragma once
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Slider : public Graphic {
  public:
    float value = 0.f;
    bool interactable = true;
    Color trackColor{40, 40, 48, 200};
    Color fillColor{90, 200, 120};
    bool showKnob = true;
    std::function<void(float)> onValueChanged;

    void SetValue(float v);
    void Draw(DrawContext& ctx, const RectTransform& rt) override;
    // Sets the value for a pointer at `canvasX` (canvas units).
    void DragTo(float canvasX);
};

// Sends presses and drags on the slider's object to it.
class SliderInput : public PointerHandler {
  public:
    void OnPointerDown(const PointerEvent& e) override { Drag(e); }
    void OnDrag(const PointerEvent& e) override { Drag(e); }

  private:
    void Drag(const PointerEvent& e);
};

}  // namespace engine::ui
