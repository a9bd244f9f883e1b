#include "game/waves/ZorBossManager.h"

#include <string>

#include "engine/log/Log.h"

namespace Zorvat {

void ZorBossManager::SpawnBoss(int element) {
    summoned.push_back(element);
    engine::Log::Info("boss summoned: element " + std::to_string(element));
}

}  // namespace Zorvat
