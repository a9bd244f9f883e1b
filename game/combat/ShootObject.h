// The moving object that carries an attack from a tower to the map: a homing projectile, a
// chain-lightning bolt, an expanding ice wave, a line of roots or a drifting windstorm. Pooled:
// each use is activation, launch, flight, landing and return to the pool.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/HitSet.h"

namespace engine {
struct ObjectTemplate;
class GameObject;
class Transform;
}  // namespace engine

namespace Zorvat {

class Unit;
class UnitCreep;
class UnitTower;

class ShootObject : public engine::Component {
  public:
    enum class _ShootObjectType : int {
        Projectile = 0,
        Missile = 1,
        Beam = 2,
        Effect = 3,
        Ice = 4,
        Root = 5,
        WindStorm = 6,
        Electricity = 7,
    };
    using HitCallback = std::function<void()>;

    _ShootObjectType type = _ShootObjectType::Projectile;
    float speed = 5;  // world units per second
    float beamDuration = 0.5f;
    bool hit = false;
    bool autoSearchLines = true;
    const engine::ObjectTemplate* shootEffect = nullptr;
    const engine::ObjectTemplate* hitEffect = nullptr;
    HitCallback hitCallback;
    AttackInstance attInstance;
    bool hasAttack = false;  // attInstance carries an attack (a Darkness point shot does not)
    engine::GameObject* thisObj = nullptr;
    engine::Transform* thisT = nullptr;
    bool awaked = false;
    float failSafeDuration = 2;
    std::function<int()> darknessHitCallback;
    engine::Ref<Unit> target;
    glm::vec3 targetPos{0, 0, 0};
    float maxShootAngle = 30, maxShootRange = 0.5f, shootAngleY = 20;
    float hitThreshold = 0.15f;
    // The creeps an ice wave or a root line has already struck, by object handle (a creep's
    // pooled object handed out again is a new creep to it).
    HitSet hitUnitList;
    bool rootRoutineStop = false;
    float iceAOE = 0;  // game units
    bool iceRoutineStop = false;
    std::vector<engine::Ref<UnitCreep>> chainIgnoreList;
    glm::vec3 startShootPos{0, 0, 0};
    // The lightning-chain visual's two points: where the bolt left from, and targetPos.
    glm::vec3 chainFrom{0, 0, 0};
    float tidalAOEReduction = 0;
    bool noHitSound = false;
    int chainShootCount = 0;  // generation in a chain: 0 for the tower's own shot

    // Creation, activation (the fail-safe is armed) and deactivation (the chain fields reset).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The projectile's flight and the fail-safe, frame by frame.
    void Update() override;

    // The tower's launch on the attack's target; back to the pool at once without one.
    void Shoot(const AttackInstance& attInst, engine::Transform* sp, HitCallback cb);
    // To a fixed point, carrying an attack.
    void Shoot(const glm::vec3& point, const AttackInstance& attInst);
    // To a fixed point without an attack (the Darkness tower's transfer shot).
    void Shoot(const glm::vec3& point, std::function<int()> cb);

    void Hit();
    // The element follow-up after landing; true when the object stays in play.
    bool ZorvatEffect();
    engine::Routine ChainShot(engine::Ref<Unit> newTarget, float multiplier, float delay);

    glm::vec3 GetPosition() const;
    glm::vec3 GetStartPosition() const { return startShootPos; }
    void SetTidalAOEReduction(float value) { tidalAOEReduction = value; }
    float GetMaxShootRange() const;
    float GetMaxShootAngle() const;

    // The tower that fired it, when still in play.
    UnitTower* Tower() const;
    // Back to the object pool.
    void Remove();

  private:
    void _Shoot(engine::Transform* sp, bool shoot);
    // One frame of a projectile's flight; lands when it arrives.
    void StepProjectile(float dt);
    void LandArea(float radius);

    engine::Routine ElectricityRoutine();
    engine::Routine IceRoutine();
    engine::Routine IceDamageRoutine();
    engine::Routine IceStopRoutine();
    engine::Routine RootRoutine();
    engine::Routine RootEffectRoutine();
    engine::Routine WindStormRoutine();
    engine::Routine WindStormFollow();
    engine::Routine WindStormSlow();
    engine::Routine WindStormDamage();

    bool flying_ = false;     // a projectile in flight, moved by Update
    double activatedAt_ = 0;  // game time of the activation, for the fail-safe
};

}  // namespace Zorvat
