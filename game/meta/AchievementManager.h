// Achievement tracking. So far the tests the match controller asks before it builds the
// end-of-match result record; the catalogue, evaluation and storage come with the tracker.
#pragma once
#include "game/core/GameModeEnum.h"

namespace Zorvat {

class AchievementManager {
public:
    static bool ShouldProcess();
    static bool ShouldCheckWinAchievements(_GameMode mode);
    static bool HasWonClassicMode();
    static bool HasWonExpressMode();
};

}  // namespace Zorvat
