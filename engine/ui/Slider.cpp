/*
 * Maps pointer positions to a value and draws the bar from it. SliderInput passes presses and
 * drags to DragTo, which measures them against the rectangle of the last layout and hands a
 * fraction to SetValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Slider::SetValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    // An unchanged value raises no callback, so a listener that sets the same value again does not
    // loop.
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(value);
}

void Slider::DragTo(float canvasX) {
    // The width is zero until a layout has run, and it is the divisor below.
    if (!interactable || !rect_ || rect_->worldRect.size.x <= 0.f) return;
    SetValue((canvasX - rect_->worldRect.min.x) / rect_->worldRect.size.x);
}

void Slider::Draw(DrawContext& ctx, const RectTransform& rt) {
    const glm::vec2 min = ctx.ToScreen(rt.worldRect.min);
    const glm::vec2 size = rt.worldRect.size * ctx.scale;
    if (size.x < 1.f || size.y < 1.f) return;
    const float r = size.y * 0.5f;
    Image::AppendRounded(*ctx.batch, min, size, r, ctx.Fade(trackColor));
    const float v = std::clamp(value, 0.f, 1.f);
    // The fill is at least as wide as the bar is high, so its round ends keep their shape: a 100
    // by 20 bar at 0.05 draws 20, not 5.
    if (v > 0.f)
        Image::AppendRounded(*ctx.batch, min, {std::max(size.x * v, size.y), size.y}, r,
                             ctx.Fade(interactable ? fillColor : fillColor.Scaled(0.6f)));
    if (showKnob && interactable)
        Renderer::AppendDisc(*ctx.batch, {min.x + size.x * v, min.y + r}, r * 1.6f,
                             ctx.Fade(Color{235, 235, 235}));
}

void SliderInput::Drag(const PointerEvent& e) {
    if (auto* s = gameObject()->GetComponent<Slider>()) {
        for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
            const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
            if (g && (!g->interactable || !g->blocksRaycasts)) return;
        }
        s->DragTo(e.position.x);
    }
}

}  // namespace engine::ui
