/*
 * Sets up the scene's mechanics manager and implements the helpers the mechanics share for finding
 * creeps, running routines and placing effects.
 */
#include "game/towers/mechanics/ZorTowerMechanicManager.h"

#include "game/catalogue/CatalogueQueries.h"
#include "game/combat/Unit.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

void ZorTowerMechanicManager::Awake() {
    RegisterInstance();
    // The counter is static, so without this reset Life points would carry over from the scene
    // before.
    lifeTowerCounter = 0;
}

void ZorTowerMechanicManager::OnDestroy() {
    UnregisterInstance();
}

namespace Mechanics {

std::vector<UnitCreep*> CreepsAround(const glm::vec3& pos, float range) {
    return Tessik::GameControl::GetUnitWithinRange<UnitCreep>(pos, Tessik::GameControl::CreepMask(),
                                                              range, 0, false);
}

engine::Component* Runner(UnitTower* tower) {
    if (ZorTowerMechanicManager::instance) return ZorTowerMechanicManager::instance;
    return tower;
}

// With no camera rig CamDir is (0, 0, 1), so p moves 2 units along z.
glm::vec3 TowardsViewer(const glm::vec3& p) {
    return p + 2.f * ZorTowerEffect::CamDir();
}

}  // namespace Mechanics

}  // namespace Zorvat
