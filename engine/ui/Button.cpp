/*
 * Turns pointer state into a brightness factor and a hover mark each LateUpdate, and passes clicks
 * on only while the button and the groups above it allow input.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Button::Awake() {
    image_ = gameObject()->GetComponent<Image>();
}

bool Button::IsInteractable() const {
    if (!interactable || !enabled() || !gameObject()->activeInHierarchy() ||
        gameObject()->IsDestroyed())
        return false;
    // The walk starts at the button's own object, so a group beside the button counts as well as
    // those on its parents.
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
        const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && (!g->interactable || !g->blocksRaycasts)) return false;
    }
    return true;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (onAnyClick) onAnyClick();
    if (onClick) onClick();
}

// Tints are applied at draw time, so the image's own colour stays whatever the game sets.
void Button::LateUpdate() {
    if (GameObject* mark = hoverMark.Get()) {
        const bool on = hovered_ && interactable;
        if (mark->activeSelf() != on) mark->SetActive(on);
    }
    if (!image_) return;
    float f = 1.f;
    // Disabled wins over pressed, and pressed over hovered, since a pressed button is normally
    // hovered too.
    if (!interactable)
        f = disabledTint;
    else if (pressed_)
        f = pressTint;
    else if (hovered_)
        f = hoverTint;
    image_->tint = f;
}

}  // namespace engine::ui
