/*
 * Opens and closes a single hint and stops the game in between. Show registers Hide as the
 * controller's close action, remembers the time scale and sets it to 0; Hide gives it back and
 * leaves the exit action and the next pop-up to AfterHide. The member show stays true after the
 * first opening, while open_ follows the current state.
 */
#include "game/ui/match/UITutorialPopup.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameControl.h"
#include "game/ui/match/UITutorialControl.h"

namespace ZORVAT_UI {

void UITutorialPopup::Awake() {
    SetupPanel();
    thisObj->SetActive(false);
}

void UITutorialPopup::Show() {
    if (show) return;
    show = true;
    open_ = true;
    engine::Ref<UITutorialPopup> self(this);
    UITutorialControl::SetOnCloseCallback([self] {
        if (self) self->Hide();
    });
    // Must be read before the stop below, or closing could give back 0.
    cachedTimeScale = engine::Time::timeScale;
    UITutorialControl::SetTimeScale(0.f);
    if (!triggerFunction.empty()) UITutorialControl::CallMethod(triggerFunction);
    FadeIn(0.25f);
}

void UITutorialPopup::Hide() {
    if (!open_) return;
    // Cleared first, so a repeated Hide does nothing.
    open_ = false;
    // A match that ended behind the pop-up keeps the game-over screen's stop.
    if (!Tessik::GameControl::IsGameOver()) UITutorialControl::SetTimeScale(cachedTimeScale);
    if ((nextPopup || !exitFunction.empty()) && UITutorialControl::instance)
        UITutorialControl::instance->StartRoutine(AfterHide(engine::Ref<UITutorialPopup>(this)));
    FadeOut(0.25f);
}

void UITutorialPopup::HideInstant() {
    open_ = false;
    canvasGroup->alpha = 0.f;
    thisObj->SetActive(false);
}

// On the controller, which outlives the pop-up's fade; real time, as the game may be stopped.
engine::Routine UITutorialPopup::AfterHide(engine::Ref<UITutorialPopup> self) {
    co_await engine::RealSeconds(0.15);
    if (!self) co_return;
    if (!self->exitFunction.empty()) UITutorialControl::CallMethod(self->exitFunction);
    if (UITutorialPopup* next = self->nextPopup.Get()) next->Show();
}

}  // namespace ZORVAT_UI
