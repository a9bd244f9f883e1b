// The on-kill mechanics: the Life towers' shared life counter and the Money tower's bounty.
#include "game/core/GameControl.h"
#include "game/core/Rounding.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
constexpr int kLifeCap = 50;  // no life bonus from here on
constexpr int kPointsPerLife = 60;
constexpr float kShownFor = 1;

int LifePoints(int level) {
    switch (level) {
        case 1:
            return 10;
        case 2:
            return 15;
        case 3:
            return 30;
        default:
            return 0;
    }
}
}  // namespace

void ZorTowerMechanicManager::LifeTowerKill(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    if (Tessik::GameControl::GetPlayerLife() >= kLifeCap) return;
    lifeTowerCounter += LifePoints(tower->level);
    while (lifeTowerCounter >= kPointsPerLife) {
        lifeTowerCounter -= kPointsPerLife;
        Tessik::GameControl::GainLife(1);
        TowerSnapshot::Of(tower).PlayAbilitySound();
        ZorTowerEffect::Spawn(ZorTowerEffect::GetEffLife(), point, kShownFor);
    }
}

void ZorTowerMechanicManager::MoneyTowerKill(UnitTower* tower, const glm::vec3&, UnitCreep* creep) {
    if (!tower || !creep || creep->valueRsc.empty()) return;
    // In tenths, so that a half (15 × 1.3 = 19.5) is an exact half and goes to the even side.
    const int tenths = tower->level == 1 ? 12 : 13;
    creep->valueRsc[0] = RoundHalfToEven(static_cast<double>(creep->valueRsc[0]) * tenths / 10.0);
}

void ZorTowerMechanicManager::MoneyTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep*) {
    if (!tower) return;
    TowerSnapshot::Of(tower).PlayAbilitySound();
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffMoney(), point, kShownFor);
}

}  // namespace Zorvat
