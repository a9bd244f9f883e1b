// What a match leaves in the static state of towers/, back to how a fresh process starts.
#include "game/towers/UnitTower.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered =
    MatchStatics::Folder("towers")
        .Event("UnitTower::onSoldE", UnitTower::onSoldE)
        .Event("UnitTower::onConstructionStartE", UnitTower::onConstructionStartE)
        .Event("UnitTower::onUpgradedE", UnitTower::onUpgradedE)
        .Event("UnitTower::onConstructionCompleteE", UnitTower::onConstructionCompleteE)
        .Event("UnitTower::onTrickedOutE", UnitTower::onTrickedOutE)
        .Event("UnitTower::onUpdateTowerE", UnitTower::onUpdateTowerE)
        .Event("UnitTower::onTowerFiredE", UnitTower::onTowerFiredE)
        .Values([] { ZorTowerMechanicManager::lifeTowerCounter = 0; });

}  // namespace
}  // namespace Zorvat
