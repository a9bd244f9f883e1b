// The element hit mechanics of the tower types. NOT BUILT YET: these entry points only carry
// the names and arguments the attack instance calls them with; every body is empty until the
// mechanics themselves are written.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Zorvat {

class UnitTower;
class UnitCreep;

class ZorTowerMechanicManager : public engine::Component {
  public:
    // Hit outcome of an attack instance, by the source tower's type.
    static void FireTowerHit(UnitTower*, const glm::vec3&, UnitCreep*) {}
    static void FlameTowerHit(UnitTower*, const glm::vec3&, UnitCreep*) {}
    static void FloodingTowerHit(UnitTower*, const glm::vec3&) {}
    static void QuakeTowerHit(UnitTower*, const glm::vec3&) {}
    static void JinxTowerHit(UnitTower*, const glm::vec3&) {}
    static void RunicTowerHit(UnitTower*, const glm::vec3&, UnitCreep*) {}
    static void DarknessTowerHit(UnitTower*, const glm::vec3&, UnitCreep*, float) {}
    static void LifeTowerKill(UnitTower*, const glm::vec3&) {}
    static void MoneyTowerHit(UnitTower*, const glm::vec3&, UnitCreep*) {}
    // An Earth tower's shot, after it has landed (creep none: the shoot object's impact).
    static void EarthTowerHit(UnitTower*, const glm::vec3&, UnitCreep*) {}
    // Processing of a Money tower's attack instance that will kill.
    static void MoneyTowerKill(UnitTower*, const glm::vec3&, UnitCreep*) {}

    // The manager of the running scene, when the scene has one; timed mechanics run on it.
    static inline ZorTowerMechanicManager* instance = nullptr;
    // The support towers' periodic rules, with the tower's position and raw ability range.
    static void ProcessBlackSmithTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessWellTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessPolarTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessIncantationTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessNovaTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessVaporTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    // The Vapor aftershock at a creep the Vapor rule hit.
    static void VaporTowerHit(UnitTower* tower, const glm::vec3& point);
};

}  // namespace Zorvat
