/*
 * Draws the loading cover over the whole canvas and makes it take or let through the pointer, with
 * Show and Hide working on the one instance that Awake registers.
 */
#include "game/ui/frontend/UIM_Loading.h"

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

UIM_Loading* UIM_Loading::Create(engine::GameObject* canvas) {
    engine::GameObject* root =
        engine::ui::CreatePanel("LoadingCover", canvas, engine::Color{8, 10, 14, 250}, 0.f);
    engine::ui::RectOf(root)->Stretch();
    engine::ui::Text* t = engine::ui::CreateText("Text", root, "Loading...", 30.f, UIStyle::kText);
    t->hAlign = engine::ui::HAlign::Center;
    return root->AddComponent<UIM_Loading>();
}

void UIM_Loading::Awake() {
    RegisterInstance();
    SetupPanel();
    canvasGroup->blocksRaycasts = false;
    canvasGroup->interactable = false;
    // Switched off until the first Show.
    thisObj->SetActive(false);
}

void UIM_Loading::OnDestroy() {
    UnregisterInstance();
}

void UIM_Loading::Show() {
    if (!instance) return;
    engine::Log::Info("Loading - showing the loading cover");
    // Input is blocked before the fade starts, so no button underneath can be pressed while the
    // cover is still half transparent.
    instance->canvasGroup->blocksRaycasts = true;
    instance->canvasGroup->interactable = true;
    instance->FadeIn(0.25f);
}

void UIM_Loading::Hide() {
    if (!instance) return;
    // The pointer passes through again at once, without waiting for the fade to end.
    instance->canvasGroup->blocksRaycasts = false;
    instance->canvasGroup->interactable = false;
    instance->FadeOut(0.25f);
}

}  // namespace ZORVAT_UI
