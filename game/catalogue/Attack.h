// Arguments of a catalogue entry's two hooks: the damage function and the splash-radius function.
#pragma once
#include <functional>

namespace Zorvat {
class Unit;
class UnitTower;
class ShootObject;
class AttackInstance;
}  // namespace Zorvat

namespace Assets::TowerDefinitions {

// One attack as a damage function sees it. Built and consumed within one call, so plain
// pointers; any of them may be absent.
struct Attack {
    Zorvat::UnitTower* SourceTower = nullptr;
    Zorvat::Unit* SourceUnit = nullptr;
    Zorvat::Unit* TargetUnit = nullptr;
    Zorvat::ShootObject* Shoot = nullptr;
    int AttackCount = 0;  // the tower's running attack counter at the time of the attack
};

// One landing shoot object as a splash-radius function sees it.
struct HitShoot {
    Zorvat::AttackInstance* AttackInstance = nullptr;
    Zorvat::ShootObject* Shoot = nullptr;
};

using DamageFunction = std::function<float(float damage, const Attack& attack)>;
using AoeRadiusFunction = std::function<float(float radius, const HitShoot& hit)>;

}  // namespace Assets::TowerDefinitions
