/*
 * Tells whether the pointer belongs to the interface, and copies widgets by running their build
 * recipe again instead of duplicating components. After the build, Clone carries over the name,
 * layout and scale from the source.
 */
#include "game/ui/kit/UI.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZORVAT_UI {

bool UI::IsCursorOnUI(int) {
    return engine::ui::Canvas::PointerTakenThisFrame() ||
           engine::ui::Canvas::IsPointerOverUI(engine::Input::pointerPosition());
}

engine::GameObject* UI::Clone(engine::GameObject* source, const std::string& name,
                              glm::vec3 offset) {
    if (!source) return nullptr;
    auto* recipe = source->GetComponent<UICloneRecipe>();
    engine::Transform* parentT = source->transform().parent();
    if (!recipe || !recipe->build) {
        engine::Log::Warning("UI.Clone: " + source->name + " cannot be cloned");
        return nullptr;
    }
    engine::GameObject* copy = recipe->build(parentT ? parentT->gameObject() : nullptr);
    copy->name = name.empty() ? source->name : name;
    // The copy carries the recipe too, so it can be cloned in turn.
    copy->AddComponent<UICloneRecipe>()->build = recipe->build;
    auto* src = source->GetComponent<engine::ui::RectTransform>();
    auto* dst = copy->GetComponent<engine::ui::RectTransform>();
    // The recipe may place the widget elsewhere, so the source's present layout overwrites what it
    // set. Only x and y of the offset count.
    if (src && dst) {
        dst->anchorMin = src->anchorMin;
        dst->anchorMax = src->anchorMax;
        dst->pivot = src->pivot;
        dst->sizeDelta = src->sizeDelta;
        dst->anchoredPosition = src->anchoredPosition + glm::vec2(offset.x, offset.y);
    }
    copy->transform().SetLocalScale(source->transform().localScale);
    return copy;
}

}  // namespace ZORVAT_UI
