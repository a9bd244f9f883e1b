#include "game/meta/AchievementManager.h"

#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

bool AchievementManager::ShouldProcess() { return !ZorMode::InDevMode(); }

bool AchievementManager::ShouldCheckWinAchievements(_GameMode mode) {
    bool won = false;
    if (mode == _GameMode::Express) won = HasWonExpressMode();
    if (mode == _GameMode::Classic) won = HasWonClassicMode();
    return won && ShouldProcess();
}

bool AchievementManager::HasWonClassicMode() {
    return ZorMode::InClassicMode() && Zorvat::SpawnManager::GetCurrentWaveID() + 1 > 54;
}

bool AchievementManager::HasWonExpressMode() {
    return ZorMode::InExpressMode() && Zorvat::SpawnManager::GetCurrentWaveID() + 1 >= 30;
}

}  // namespace Zorvat
