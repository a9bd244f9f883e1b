/*
 * Subscribes to unlock events while enabled and shows each as a prefixed game message; a non-zero
 * token_ marks the live subscription and stops a second one.
 */
#include "game/meta/AchievementAnnouncer.h"

#include "game/core/GameControl.h"
#include "game/meta/AchievementManager.h"

namespace Zorvat {

void AchievementAnnouncer::OnEnable() {
    if (token_) return;
    token_ = AchievementManager::onAchievementE.Subscribe(
        [](const IAchieveable& a) { Tessik::GameControl::DisplayMessage(kPrefix + a.Name()); });
}

void AchievementAnnouncer::OnDisable() {
    AchievementManager::onAchievementE.Unsubscribe(token_);
    token_ = 0;
}

}  // namespace Zorvat
