/*
 * Fades canvas groups by running routines on a shared host component, or sets the end state at
 * once when there is no active host. In raises a serial number for the group, and a fade-out
 * remembers the serial it began with, so it switches its object off only if no fade-in came after
 * it.
 */
#include "game/ui/kit/UIFade.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/types/MatchStatics.h"

namespace ZORVAT_UI {
namespace {

// The variable exists for its initializer, which registers the callback. Passing null there
// releases whichever host is set.
const bool registered =
    Zorvat::MatchStatics::Folder("ui/kit").Values([] { UIFade::ReleaseHost(nullptr); });

}  // namespace

void UIFade::SetHost(engine::Component* host) {
    host_ = host;
}

void UIFade::ReleaseHost(engine::Component* host) {
    // A late release from an earlier host must not remove the one that replaced it; null skips
    // this check.
    if (host && host_ != host) return;
    host_ = nullptr;
    fadeInSerial_.clear();
}

engine::Routine UIFade::FadeRoutine(engine::Ref<engine::ui::CanvasGroup> group, float duration,
                                    engine::Ref<engine::GameObject> obj, bool in) {
    // A fade-in started after this fade-out keeps the object on: a panel shown again while it
    // is still fading away stays shown.
    const uint64_t serial = fadeInSerial_[group.Get()];
    float t = 0.f;
    while (t < 1.f) {
        // The group is tested again after each wait, because the fade spans many frames.
        if (!group) co_return;
        const float k = t < 0.f ? 0.f : std::min(t, 1.f);
        group->alpha = in ? k : 1.f - k;
        // The lower bound on the duration prevents a division by zero.
        t += engine::Time::unscaledDeltaTime / std::max(duration, 1e-4f);
        co_await engine::NextFrame();
    }
    if (!group) co_return;
    // The loop ends without drawing the step that reaches 1, so the exact end value is set here.
    group->alpha = in ? 1.f : 0.f;
    if (!in && obj && fadeInSerial_[group.Get()] == serial) obj->SetActive(false);
}

void UIFade::Out(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj) {
    if (!group) return;
    if (!host_ || !host_->gameObject()->activeInHierarchy()) {
        group->alpha = 0.f;
        if (obj) obj->SetActive(false);
        return;
    }
    host_->StartRoutine(FadeRoutine(engine::Ref<engine::ui::CanvasGroup>(group), duration,
                                    engine::Ref<engine::GameObject>(obj), false));
}

void UIFade::In(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj) {
    if (!group) return;
    // This comes before the host check, so a fade-out still running sees the new serial even when
    // this fade-in happens at once.
    ++fadeInSerial_[group];
    if (obj) obj->SetActive(true);
    if (!host_ || !host_->gameObject()->activeInHierarchy()) {
        group->alpha = 1.f;
        return;
    }
    host_->StartRoutine(FadeRoutine(engine::Ref<engine::ui::CanvasGroup>(group), duration,
                                    engine::Ref<engine::GameObject>(), true));
}

}  // namespace ZORVAT_UI
