// What towers and creeps share: identity, HP, damage and armour type, states and the target.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/types/TargetPriority.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

class UnitTower;
class UnitCreep;
class AttackInstance;

class Unit : public engine::Component {
  public:
    enum class _Construction : int {
        None = 0,
        Constructing = 1,
        Deconstructing = 2,
    };

    using DamagedHandler = std::function<void(Unit* unit)>;
    // Raised after every HP loss of any unit.
    static inline engine::Event<Unit*> onDamagedE;

    int templateID = -1;
    int instanceID = -1;
    std::string unitName = "unit";
    std::string desp;
    bool isCreep = false;
    bool isTower = false;
    float defaultHP = 10;
    float fullHP = 10;
    float HP = 10;  // may go below 0
    float HPRegenRate = 0;
    float HPStaggerDuration = 10;
    int damageType = 0;  // index of the damage-type matrix: 0 Composite, 1..6 the elements
    int armorType = 0;
    bool dead = false;  // a change of it goes with ++lifeChanges
    // Goes up whenever a unit dies or comes back, so that a count of live creeps can be kept
    // until one of them does.
    static inline uint64_t lifeChanges = 0;
    bool stunned = false;
    float stunDuration = 0;
    glm::vec3 shootPointOffset{0, 1, 0};
    engine::Transform* targetPoint = nullptr;  // a node of this unit's own object
    float hitThreshold = 0.25f;
    _Construction construction = _Construction::None;
    engine::GameObject* thisObj = nullptr;
    engine::Transform* thisT = nullptr;
    engine::Transform* turretObject = nullptr;
    engine::Transform* barrelObject = nullptr;
    bool rotateTurretAimInXAxis = true;
    engine::Ref<Unit> target;
    _TargetPriority targetPriority = _TargetPriority::Random;
    bool turretOnCooldown = false;
    float damageReductionMultiplier = 1;
    std::string red = "<color=#c80000ff>";
    std::string grey = "<color=#808080ff>";
    std::string endCol = "</color>";

    virtual UnitTower* GetUnitTower() { return nullptr; }
    virtual UnitCreep* GetUnitCreep() { return nullptr; }
    virtual bool isDead() const { return dead; }

    // At creation: cache the unit's own object and node.
    void Awake() override;

    virtual void SetupTargetMask() {}
    // False when already dead; otherwise marks the unit dead.
    virtual bool Dead(Unit* killlerUnit);
    virtual float GetDamage() { return 0; }
    virtual float GetCooldown() { return 1; }
    virtual float GetRange() { return 300; }  // world units
    virtual float GetAOERadius() { return 0; }
    virtual const engine::ObjectTemplate* GetShootObject() { return nullptr; }
    virtual float GetDistFromDestination() { return 0; }
    virtual int GetLevel() { return 1; }
    virtual bool IsInvincible() { return false; }

    // Alive, not stunned, full HP of a new life.
    void Init();

    // Target scan: towers run the routine from their initialisation; one step per frame.
    engine::Routine ScanForTargetRoutine();
    void ScanForTarget();

    // Lands an attack instance: one of its four outcomes, then the damage on a hit.
    void ApplyEffect(AttackInstance& attInstance);
    // Raw HP loss with the creep triggers; negative damage counts as none.
    void DamageHP(float dmg);
    // Typed damage: the damage-type matrix first, then the untyped rule.
    void ApplyDamage(float dmg, int dmgType, const std::string& dmgSrc, UnitTower* tower);
    // Damage from outside an attack instance: death handling and a combat-log line.
    void ApplyDamage(float dmg, const std::string& dmgSrc, UnitTower* tower);
    // Heal, kept within [0, fullHP].
    void RestoreHP(float value);

    // Replaces the stun time left; starts the stun when none is running.
    void ApplyStun(float duration);
    engine::Routine StunRoutine();
    // Returns a dead unit's object to the pool after `delay` seconds (one frame when 0).
    engine::Routine _Dead(float delay);

    // Where attacks aim: the target point when set, else the unit's own node.
    engine::Transform* GetTargetT() const { return targetPoint ? targetPoint : thisT; }

    bool IsCreep() const { return isCreep; }
    bool IsTower() const { return isTower; }
    bool IsInConstruction() const { return construction != _Construction::None; }
    float GetHP() const { return HP; }
    float GetFullHP() const { return defaultHP; }
    float GetHPRegenRate() const { return HPRegenRate; }
    float GetHPStaggerDuration() const { return HPStaggerDuration; }
};

}  // namespace Zorvat
