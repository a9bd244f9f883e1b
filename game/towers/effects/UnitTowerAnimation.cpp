/*
 * Installs callbacks on the tower that fire triggers on its animator, then names the clips to play
 * in place of the defaults. Without an animator or a tower, Start leaves everything untouched.
 */
#include "game/towers/effects/UnitTowerAnimation.h"

#include "engine/core/GameObject.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/TowerAnimator.h"

namespace Zorvat {

void UnitTowerAnimation::Start() {
    anim = gameObject()->GetComponent<TowerAnimator>();
    if (!anim) return;
    if (!tower) tower = gameObject()->GetComponent<UnitTower>();
    if (!tower) return;
    // Both live on the tower's object, so the callbacks never outlive the animator.
    TowerAnimator* a = anim;
    if (enableShoot) {
        // Copied into the callback, so changing shootDelay after Start has no effect; the callback
        // returns it to the tower.
        const float delay = shootDelay;
        tower->playShootAnimation = [a, delay] {
            a->SetTrigger("Shoot");
            return delay;
        };
    }
    if (enableConstruct) tower->playConstructAnimation = [a] { a->SetTrigger("Construct"); };
    if (enableDeconstruct) tower->playDeconstructAnimation = [a] { a->SetTrigger("Deconstruct"); };
    // Set even for disabled animations; an empty clip name means none.
    anim->overrideController["DefaultTowerConstruct"] = clipConstruct;
    anim->overrideController["DefaultTowerDeconstruct"] = clipDeconstruct;
    anim->overrideController["DefaultTowerShoot"] = clipShoot;
}

}  // namespace Zorvat
