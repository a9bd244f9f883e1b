// Opacity and input switches for a widget and everything under it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;    // buttons under it take clicks
    bool blocksRaycasts = true;  // widgets under it catch the pointer at all

    void Awake() override {
        if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->group = this;
    }
    void OnDestroy() override {
        if (auto* rt = gameObject()->GetComponent<RectTransform>(); rt && rt->group == this)
            rt->group = nullptr;
    }
};

}  // namespace engine::ui
