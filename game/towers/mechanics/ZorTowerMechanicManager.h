// The element hit mechanics of the tower types: burns, floods, aftershocks, the overkill
// transfer, extra lives and bounty, the debuffs put on creeps around a hit, and the periodic
// rules of the support towers. The timed ones run on the scene's manager, so they finish even
// when the tower that started them is sold or upgraded meanwhile.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class UnitTower;
class UnitCreep;

class ZorTowerMechanicManager : public engine::Component,
                                public Zorvat::SceneSingleton<ZorTowerMechanicManager> {
  public:
    // The manager of the running scene, when the scene has one; timed mechanics run on it.
    // Life points collected by all Life towers together.
    static inline int lifeTowerCounter = 0;

    void Awake() override;
    void OnDestroy() override;

    // Hit outcome of an attack instance, by the source tower's type (before the hit's damage).
    static void FireTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);
    static void FlameTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);
    static void FloodingTowerHit(UnitTower* tower, const glm::vec3& point);
    static void QuakeTowerHit(UnitTower* tower, const glm::vec3& point);
    static void JinxTowerHit(UnitTower* tower, const glm::vec3& point);
    static void RunicTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);
    static void DarknessTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep,
                                 float damage);
    static void LifeTowerKill(UnitTower* tower, const glm::vec3& point);
    static void MoneyTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);
    // An Earth tower's shot, after it has landed (creep not read).
    static void EarthTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);
    // Processing of a Money tower's attack instance that will kill.
    static void MoneyTowerKill(UnitTower* tower, const glm::vec3& point, UnitCreep* creep);

    // The support towers' periodic rules, with the tower's position and raw ability range.
    static void ProcessBlackSmithTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessWellTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessPolarTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessIncantationTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    static void ProcessNovaTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
    // Strikes every creep around; each struck creep's point takes an aftershock half a second
    // later.
    static void ProcessVaporTarget(UnitTower* tower, glm::vec3 pos, float rawRange);
};

}  // namespace Zorvat
