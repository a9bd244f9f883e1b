// What a match leaves in the static state of waves/, back to how a fresh process starts.
#include "game/types/MatchStatics.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/CreepView.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {

// Initialising this constant performs the registration, so no other code has to call into here. An
// event or static value in waves/ that outlives a match needs its own entry in this chain, or the
// next match starts with what the last one left.
const bool registered =
    MatchStatics::Folder("waves")
        .Event("SpawnManager::onNewWaveE", SpawnManager::onNewWaveE)
        .Event("SpawnManager::onWaveClearedE", SpawnManager::onWaveClearedE)
        .Event("SpawnManager::onEnableSpawnE", SpawnManager::onEnableSpawnE)
        .Event("SpawnManager::onSpawnTimerE", SpawnManager::onSpawnTimerE)
        .Event("SpawnManager::onBeatWaveE", SpawnManager::onBeatWaveE)
        .Event("UnitCreep::onNewCreepE", UnitCreep::onNewCreepE)
        .Event("ZorBossManager::onBossDestroyedE", ZorBossManager::onBossDestroyedE)
        .Event("ZorBossManager::onBossSummonedE", ZorBossManager::onBossSummonedE)
        .Values([] {
            SpawnManager::allCreepList.clear();
            // Follows the clearing of the registry, so the grid does not go on standing for the
            // finished match's creeps.
            CreepGrid::Invalidate();
            ZorSpawnInfo::bossAbility = _ZorCreepSpecial::None;
            ZorBossManager::summoned.clear();
            ZorBossManager::lastMessage.clear();
            // The bars start out shown, so this resets to true.
            CreepView::drawHPBar = true;
        });

}  // namespace
}  // namespace Zorvat
