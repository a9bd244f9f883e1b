// The burning on a creep hit by Flame towers: one effect per creep, one burn source per hit.
// Each source deals the tower's damage as Fire to every creep near the flame, once a second
// for five seconds. A creep that dies leaves its flame burning where it fell.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Zorvat {

class ParticleSystem;
class UnitCreep;
class UnitTower;

class ZorFlameDebuffEffect : public engine::Component {
  public:
    static constexpr float kRange = 300;  // game units around the flame
    static constexpr int kTicks = 5;

    ParticleSystem* pSystem = nullptr;
    engine::Ref<UnitCreep> tgtCreep;  // the burning creep, while it lives
    int dmgType = 2;                  // Fire
    float range = kRange;             // carried
    engine::Transform* thisT = nullptr;
    engine::GameObject* thisObj = nullptr;
    int towerCount = 0;  // burn sources running

    void Awake() override;
    void OnDisable() override;

    void Init(UnitCreep* creep);
    void AddTower(UnitTower* tower);
    void TargetKilled();

  private:
    engine::Routine Burn(engine::Ref<UnitTower> tower, float damage);
    void SetRate();
};

}  // namespace Zorvat
