#include "game/core/MatchReset.h"

#include "game/build/BuildManager.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/Unit.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementDB.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/CameraRig.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/ui/match/MatchInterface.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/CreepView.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {

// Add each new static event, singleton `instance`, counter or setting to the list of its
// folder below, with the value it starts a fresh process with.
void ResetMatchStatics() {
    using Tessik::BuildManager;
    using Tessik::GameControl;
    using Tessik::ResourceManager;

    // core/
    GameControl::onGameMessageE.Clear();
    GameControl::onGameOverE.Clear();
    GameControl::onGameWonE.Clear();
    GameControl::onLifeE.Clear();
    GameControl::onManaE.Clear();
    GameControl::onInterestE.Clear();
    GameControl::onTowerTypeAddedE.Clear();
    GameControl::instance = nullptr;
    GameControl::enableSaveLoad = false;
    GameControl::TrickeryClones = 0;
    GameControl::ActiveTowerCount = 0;
    GameControl::TowerMaxCount = 0;
    GameControl::gameDuration = 0.f;
    GameControl::maskTower = 0;
    GameControl::maskCreep = 0;
    GameControl::selectedMap = 0;
    ResourceManager::onRscChangedE.Clear();
    ResourceManager::instance = nullptr;
    ZorMode::ResetState();
    ZorLogic::ResetState();  // its event, element levels, essence, HasLeveledUp
    ZorCampaign::ResetState();

    // catalogue/
    Assets::TowerDefinitions::CatalogueQueries::Reset();
    // Empty as at process start: only a match scene's damage table object fills them.
    Assets::TowerDefinitions::DamageTable::armorTypeList.clear();
    Assets::TowerDefinitions::DamageTable::damageTypeList.clear();

    // combat/
    Unit::onDamagedE.Clear();

    // command/
    MatchCommands::quitRequested = false;

    // waves/
    SpawnManager::onNewWaveE.Clear();
    SpawnManager::onWaveClearedE.Clear();
    SpawnManager::onEnableSpawnE.Clear();
    SpawnManager::onSpawnTimerE.Clear();
    SpawnManager::onBeatWaveE.Clear();
    SpawnManager::allCreepList.clear();
    CreepGrid::Invalidate();
    SpawnManager::instance = nullptr;
    UnitCreep::onNewCreepE.Clear();
    ZorSpawnInfo::instance = nullptr;
    ZorSpawnInfo::bossAbility = _ZorCreepSpecial::None;
    ZorBossManager::summoned.clear();
    ZorBossManager::lastMessage.clear();
    ZorBossManager::onBossDestroyedE.Clear();
    ZorBossManager::instance = nullptr;
    _CreepSpriteManager::instance = nullptr;

    // towers/
    UnitTower::onSoldE.Clear();
    UnitTower::onConstructionStartE.Clear();
    UnitTower::onUpgradedE.Clear();
    UnitTower::onConstructionCompleteE.Clear();
    UnitTower::onTrickedOutE.Clear();
    UnitTower::onUpdateTowerE.Clear();
    ZorTowerMechanicManager::instance = nullptr;
    ZorTowerMechanicManager::lifeTowerCounter = 0;
    ZorTowerEffect::instance = nullptr;
    UnitTower::onTowerFiredE.Clear();
    ZorShootObjectManager::instance = nullptr;

    // build/
    BuildManager::onNewTowerE.Clear();
    BuildManager::_gridSize = 1.5f;
    BuildManager::instance = nullptr;
    SelectionControl::instance = nullptr;

    // persistence/
    ZorSave::onLoadE.Clear();
    ZorScoreManager::instance = nullptr;
    ZorScoreManager::onWaveScoreE.Clear();

    // meta/
    // The lists are reloaded from the store by the next manager: they always equal it.
    AchievementManager::ResetState();  // its lists and onAchievementE
    AchievementManager::instance = nullptr;
    AchievementDB::instance = nullptr;
    // ZorLeaderBoard's lists, name and switches last the whole run (a fresh run:
    // ZorLeaderBoard::ResetState); its `instance` goes with its object.

    // scene/
    ObjectPoolManager::instance = nullptr;
    CameraRig::instance = nullptr;
    CameraRig::pointerBlocked = nullptr;

    // build/ indicators and ui/
    IndicatorManager::instance = nullptr;
    CreepView::drawHPBar = true;
    ZORVAT_UI::ResetInterfaceStatics();
}

}  // namespace Zorvat
