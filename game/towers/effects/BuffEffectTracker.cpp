/*
 * Lets a particle effect emit only while its tower stands: TrackTower starts the watch, and Update
 * ends it after switching emission off once.
 */
#include "game/towers/effects/BuffEffectTracker.h"

#include "engine/core/GameObject.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ParticleSystem.h"

namespace Zorvat {

void BuffEffectTracker::Awake() {
    if (auto* p = gameObject()->GetComponent<ParticleSystem>()) particleList.push_back(p);
}

void BuffEffectTracker::OnEnable() {
    // Update may have switched emission off during an earlier use, so a re-enabled effect must
    // switch it on again.
    for (ParticleSystem* p : particleList) p->emitting = true;
}

void BuffEffectTracker::OnDisable() {
    trackTower = false;
    trackedTower = nullptr;
}

void BuffEffectTracker::TrackTower(UnitTower* tower) {
    trackedTower = tower;
    trackTower = true;
}

void BuffEffectTracker::Update() {
    if (!trackTower) return;
    UnitTower* t = trackedTower.Get();
    if (t && !t->sold) return;
    trackTower = false;
    trackedTower = nullptr;
    for (ParticleSystem* p : particleList) p->emitting = false;
}

}  // namespace Zorvat
