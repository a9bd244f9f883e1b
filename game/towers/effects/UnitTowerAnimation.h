// Hooks a tower's construct, deconstruct and shoot animations to its animator, with the
// tower's own clips in place of the default ones. A tower without an animator plays none.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Zorvat {

class TowerAnimator;
class UnitTower;

class UnitTowerAnimation : public engine::Component {
  public:
    UnitTower* tower = nullptr;  // on the same object
    TowerAnimator* anim = nullptr;
    std::string clipConstruct, clipDeconstruct, clipShoot;  // "" for none
    bool enableShoot = true;
    bool enableConstruct = true;
    bool enableDeconstruct = true;
    float shootDelay = 0;

    void Start() override;
};

}  // namespace Zorvat
