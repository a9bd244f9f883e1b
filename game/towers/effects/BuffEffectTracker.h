// Follows the tower a buff effect belongs to: once that tower is gone or sold, the effect stops
// emitting and fades out by the end of its time.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zorvat {

class ParticleSystem;
class UnitTower;

class BuffEffectTracker : public engine::Component {
  public:
    bool trackTower = false;
    engine::Ref<UnitTower> trackedTower;
    std::vector<ParticleSystem*> particleList;  // the effect's own particle systems

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TrackTower(UnitTower* tower);
};

}  // namespace Zorvat
