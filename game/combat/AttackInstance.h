// One attack of a tower on one creep: who attacks whom, the damage after every modifier,
// whether it is predicted to kill, and where it lands.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"

namespace Zorvat {

class Unit;
class UnitTower;
class UnitCreep;
class ShootObject;

class AttackInstance {
  public:
    bool processed = false;
    engine::Ref<Unit> srcUnit;
    engine::Ref<Unit> tgtUnit;
    bool isMainTarget = true;
    engine::Ref<UnitTower> srcTower;
    engine::Ref<ShootObject> shootObj;
    glm::vec3 impactPoint{0, 0, 0};
    bool missed = false;
    bool critical = false;
    bool destroy = false;  // the computed damage was at least the target's HP
    float damage = 0;
    int attackCount = 0;  // the tower's shot counter when the damage was computed
    // The combat log's colour tags: the same for every instance, so shared (an attack instance
    // is made per shot and per creep splashed, and should cost no allocation).
    static inline const std::string red = "<color=#c80000ff>";
    static inline const std::string grey = "<color=#808080ff>";
    static inline const std::string endCol = "</color>";

    // Computes the damage, once.
    void Process();

    // What Process computes for `src` (the unit of `tower`) attacking `tgt`, whose creep is
    // `marked`, with the same side effects (a streak, the Money reward). A burst of many
    // attacks in one moment calls it without building an instance for each.
    struct Computed {
        float damage = 0;
        bool destroy = false;
        int attackCount = 0;
    };
    static Computed Compute(UnitTower& tower, Unit& src, Unit* tgt, UnitCreep* marked,
                            ShootObject* shot, bool isMainTarget);

    // The four outcomes of landing on a unit (Unit::ApplyEffect).
    void HitMissed();
    void HitDead();
    void HitInvincible();
    // The combat-log line and the on-hit mechanics of the tower's type; runs before the damage.
    void Hit();

    int GetAttackCount() const { return attackCount; }
    // A copy of the computed result; position, shoot object and counters start afresh.
    AttackInstance Clone() const;
};

}  // namespace Zorvat
