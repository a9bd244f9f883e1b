/*
 * Prepares a panel's canvas group at zero opacity and leaves showing and hiding to UIFade.
 */
#include "game/ui/kit/UIPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/UIFade.h"

namespace ZORVAT_UI {

void UIPanel::SetupPanel() {
    thisObj = gameObject();
    rectT = thisObj->GetComponent<engine::ui::RectTransform>();
    canvasGroup = thisObj->GetComponent<engine::ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = thisObj->AddComponent<engine::ui::CanvasGroup>();
    canvasGroup->alpha = 0.f;
}

bool UIPanel::IsShown() const {
    // A panel still fading counts as shown; before SetupPanel the null object makes this false.
    return thisObj && thisObj->activeInHierarchy() && canvasGroup && canvasGroup->alpha > 0.f;
}

void UIPanel::FadeIn(float duration) {
    UIFade::In(canvasGroup, duration, thisObj);
}
void UIPanel::FadeOut(float duration) {
    UIFade::Out(canvasGroup, duration, thisObj);
}

}  // namespace ZORVAT_UI
