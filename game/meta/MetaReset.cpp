// What a match leaves in the static state of meta/, back to how a fresh process starts.
#include "game/meta/AchievementManager.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

// The achievement lists are reloaded from the store by the next manager: they always equal it.
// ZorLeaderBoard's lists, name and switches last the whole run (a fresh run:
// ZorLeaderBoard::ResetState), and so does its object.
const bool registered =
    MatchStatics::Folder("meta")
        .Event("AchievementManager::onAchievementE", AchievementManager::onAchievementE)
        .Values([] { AchievementManager::ResetState(); });

}  // namespace
}  // namespace Zorvat
