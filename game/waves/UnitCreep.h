// One creep on the map: walks its path, costs lives each lap, runs its wave ability, carries
// the tower debuffs, and on death pays its bounty, fades and returns to the pool.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/event/Event.h"
#include "engine/nav/NavAgent.h"
#include "game/combat/TowerSnapshot.h"
#include "game/combat/Unit.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/PathTD.h"

namespace engine {
struct AudioClip;
}

namespace Zorvat {

class CreepSpriteAnimation;
class ZorFlameDebuffEffect;
class UnitTower;

struct TimeLapseSnap {
    glm::vec3 pos{0.f};
    float HP = 0;
    int waypointID = 0;

    TimeLapseSnap() = default;
    TimeLapseSnap(const glm::vec3& p, float h, int wp) : pos(p), HP(h), waypointID(wp) {}
};

class UnitCreep : public Unit {
  public:
    using NewCreepHandler = std::function<void(UnitCreep* unit)>;
    // A creep was put into play, or an Undead creep rose again.
    static inline engine::Event<UnitCreep*> onNewCreepE;

    int isZorBoss = -1;  // element of a summoned boss; -1 for every other creep
    const engine::ObjectTemplate* spawnUponDestroyed = nullptr;  // carried
    int spawnUponDestroyedCount = 0;                             // carried
    float spawnUnitHPMultiplier = 0.5f;  // share of full HP a Swarm child gets
    int waveID = 0;
    int lifeCost = 1;
    int scoreValue = 1;         // carried
    int lifeValue = 0;          // carried
    std::vector<int> valueRsc;  // bounty; entry 0 is gold
    bool healing = false;
    bool fast = false;
    bool undead = false;
    bool mechanical = false;
    bool regen = false;
    bool avenger = false;
    bool bulky = false;
    bool swarm = false;
    bool swarmChild = false;
    engine::Ref<UnitCreep> swarmPartner;
    bool swarmPartnerKilled = false;
    bool timeLapse = false;
    std::vector<TimeLapseSnap> timeLapseList;
    // The attached ability indicator; a handle, as the pool may hand it to another creep.
    engine::Ref<engine::Transform> abIndicatorT;
    CreepSpriteAnimation* spAnim = nullptr;  // registers itself
    engine::NavAgent* agent = nullptr;
    glm::vec3 pathDynamicOffset{0.f};  // non-zero only for Swarm children
    float rotateSpd = 10;              // carried
    float moveSpeed = 3;               // world units per second
    engine::Ref<PathTD> path;
    int waypointID = 1;
    float distFromDestination = 0;  // carried
    float zorFastCreepSpeedMultiplier = 1;
    bool invincible = false;
    float healedAmount = 0;  // Regen: HP restored in this life
    const engine::ObjectTemplate* swarmTemplate = nullptr;
    bool resurrected = false;
    bool timeLapsed = false;
    // The bobbing behaviour, switched off and on; none when the template has none.
    engine::Component* hover = nullptr;

    // Tower debuff state.
    engine::Ref<engine::GameObject> flameThrowerEff;
    std::vector<int> flameThrowerBuffList;  // napalm stacks
    engine::Ref<ZorFlameDebuffEffect> flameEffect;
    bool jinxed = false;
    engine::Ref<engine::GameObject> jinxedEff;
    int polarBuff = 0;
    float currentPolarBuffValue = 0;
    engine::Ref<engine::GameObject> polarBuffEff;
    float rootBuff1 = 0, rootBuff2 = 0;
    float CorrosionBuff1 = 0, CorrosionBuff2 = 0;
    float incantationBuff1 = 0, incantationBuff2 = 0;
    engine::Ref<engine::GameObject> slowedEffObj;
    engine::Ref<engine::GameObject> dmgAmpEffObj;
    float muckBuff1 = 0, muckBuff2 = 0;
    float novaBuff1 = 0, novaBuff2 = 0;
    float windStormBuff1 = 0, windStormBuff2 = 0;
    int fireTowerHit = 0;
    std::vector<TowerSnapshot> FlameThrowerTowers;  // in hit order, one entry per hit
    std::vector<TowerSnapshot> GeyserTowerList;     // pending explosions
    engine::Ref<engine::GameObject> GeyserEff;

    UnitCreep* GetUnitCreep() override { return this; }
    bool IsInvincible() override { return invincible; }
    float GetDistFromDestination() override { return distFromDestination; }
    // The death sequence; false when the creep does not die (already dead, or rising).
    bool Dead(Unit* killerUnit) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // Puts the creep into play; the spawner has set HP, speed, bounty, sprites and flags.
    void Init(PathTD* p, int ID, int wID, int priority, UnitCreep* parentUnit);
    void ClearCreepAbilityFlag();
    void SetAbilityIndicator(engine::Transform* indObjT);
    void ClearCreepAbilityIndicator();
    // Heads for waypoint idx (a resumed match).
    void NewWaypointID(int idx);
    glm::vec3 GetPathDynamicOffset() const { return pathDynamicOffset; }
    void SetPathDynamicOffset(const glm::vec3& pos) { pathDynamicOffset = pos; }
    float GetMoveSpeed();
    // Triggered by HP loss.
    void Swarm();
    void TimeLapse();
    bool CanBeResurrect() const { return undead && !resurrected; }
    void Resurrect();
    // Death bursts of the Healing and Avenger abilities.
    void ZorHealingCreep();
    void ZorAvengerCreep(Unit* tgtTower);

    // Debuff timers and their clearing.
    // Product of the Root, Muck, Nova and WindStorm factors.
    float GetTowerZorSpeedBuff() const;
    void CheckZorvatBuff();
    void ClearCreepBuff();

    // Tower debuffs (each takes the applying tower).
    void ApplyPolarBuff(UnitTower* tower);
    void ClearPolarBuff(UnitTower* tower);
    void ApplyJinxDebuff(UnitTower* tower);
    void ApplyRootBuff(UnitTower* tower);
    void ApplyCorrosionBuff(UnitTower* tower);
    void ApplyIncantationBuff(UnitTower* tower);
    void ApplyMuckBuff(UnitTower* tower);
    void ApplyNovaBuff(UnitTower* tower);
    void ApplyWindStormBuff(UnitTower* tower);
    void ApplyGeyserBuff(UnitTower* tower);
    void GeyserExplode(const TowerSnapshot& src);
    // At death: every pending Geyser explosion goes off at once.
    void ActivateGeyserDebuff();
    void FlameTowerDebuff(UnitTower* tower);
    void RemoveFlameBuff();
    void ApplyFlameThrowerBuff(UnitTower* tower);
    // At death: all napalm stacks explode with the values of the first flame-thrower.
    void OnDeadTriggerFlameThrower(const TowerSnapshot& src);
    void ClearFlameThrowerEffect();
    void FireTowerHit();
    // What the amplifiers add to an attack of base damage `damage`.
    float GetIncantationDamageAddition(float damage);
    float GetCorrosionDamageAddition(float damage) const;
    void SpawnSlowedEffect();
    void SpawnDamageAmpEffect();

  private:
    void CheckWayPoint();
    // The creeps around this one for the Incantation amplifier, kept while nothing changed.
    CreepGrid::Stamp incantationStamp_;
    size_t incantationCount_ = 0;
    void ReachDestination();
    glm::vec3 TargetPos() const;
    void HeadForWaypoint();
    void SetIndicatorVisible(bool on);
    void RecordTimeLapseSnap();
    engine::Routine FastRoutine();
    engine::Routine MechanicalRoutine();
    engine::Routine RegenRoutine();
    engine::Routine TimeLapseRoutine();
    engine::Routine ResurrectRoutine();
    engine::Routine RootRoutine(TowerSnapshot src);
    engine::Routine CorrosionRoutine(TowerSnapshot src);
    engine::Routine PolarRoutine(TowerSnapshot src);
    engine::Routine JinxRoutine(TowerSnapshot src);
    engine::Routine GeyserRoutine(TowerSnapshot src);
    engine::Routine FireTintRoutine();
    // The pooled visual of a debuff attached to the creep at `offset` from it.
    engine::Ref<engine::GameObject> AttachEffect(const engine::ObjectTemplate* tpl,
                                                 const glm::vec3& offset = glm::vec3(0.f));
    static engine::Ref<engine::GameObject> ClearEffect(engine::Ref<engine::GameObject> effect);
};

}  // namespace Zorvat
