/*
 * Switches a component on and off, starts it once and launches its routines, depending on its
 * owner's state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->IsDestroyed() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object just the flag changes; GameObject::Activate reads it later and calls
    // OnEnable then.
    if (!owner_ || owner_->IsDestroyed() || !owner_->activeInHierarchy()) return;
    if (on && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

void Component::RunStartIfNeeded() {
    if (started_) return;
    started_ = true;
    // PruneStarted keeps the object listed while this count is above zero.
    if (owner_) --owner_->unstarted_;
    Start();
}

Scheduler::RoutineId Component::StartRoutine(Routine r) {
    if (!owner_ || owner_->IsDestroyed() || !owner_->activeInHierarchy()) return 0;
    return Scheduler::Start(this, std::move(r));
}

}  // namespace engine
