// A clickable widget: tints the image on its object while hovered, pressed or disabled (and
// shows its hover mark while hovered), calls
// `onClick` on a click while interactable, and carries a tooltip the canvas shows on hover.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Image;

class Button : public PointerHandler {
  public:
    bool interactable = true;
    std::function<void()> onClick;
    // Called on every click of any interactable button, before its own handler: the
    // interface's click sound.
    static inline std::function<void()> onAnyClick;
    std::string tooltip;
    float hoverTint = 1.35f, pressTint = 0.8f, disabledTint = 0.45f;
    // An object shown only while the pointer is over the interactable button (a light frame).
    Ref<GameObject> hoverMark;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = pressed_ = false; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override { hovered_ = pressed_ = false; }

    // Interactable itself, active, and under canvas groups that all take input.
    bool IsInteractable() const;
    bool hovered() const { return hovered_; }

  private:
    Image* image_ = nullptr;
    bool hovered_ = false, pressed_ = false;
};

}  // namespace engine::ui
