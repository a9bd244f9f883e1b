/*
 * Builds a loading panel that covers its canvas and starts inactive, then lets the static Show()
 * switch on the registered instance.
 */
#include "game/ui/match/UILoading.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

UILoading* UILoading::Create(engine::GameObject* canvas) {
    engine::GameObject* root =
        engine::ui::CreatePanel("Loading", canvas, engine::Color{8, 10, 14, 245}, 0.f);
    engine::ui::RectOf(root)->Stretch();
    engine::ui::Text* t = engine::ui::CreateText("Text", root, "Loading...", 30.f, UIStyle::kText);
    t->hAlign = engine::ui::HAlign::Center;
    auto* l = root->AddComponent<UILoading>();
    root->SetActive(false);
    return l;
}

void UILoading::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UILoading::OnDestroy() {
    UnregisterInstance();
}

void UILoading::Show() {
    // Without a registered panel this does nothing, so callers need no check.
    if (!instance) return;
    instance->thisObj->SetActive(true);
    // Set directly, so the panel is opaque without waiting for a fade.
    instance->canvasGroup->alpha = 1.f;
}

}  // namespace ZORVAT_UI
