/*
 * Gives the object a RectTransform if it has none and keeps this graphic in its draw list until
 * destroyed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

void Graphic::Awake() {
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    rect_->graphics.push_back(this);
}

void Graphic::OnDestroy() {
    if (rect_) std::erase(rect_->graphics, this);
}

}  // namespace engine::ui
