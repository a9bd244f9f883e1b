#include "game/waves/UnitCreep.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameControl.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/waves/CreepSpriteAnimation.h"

namespace Zorvat {
namespace {
constexpr float kWaypointReach = 0.25f;  // world units
}  // namespace

void UnitCreep::Awake() {
    Unit::Awake();
    isCreep = true;
    thisT->SetWatched(true);  // its neighbours' counts are kept until a creep moves
    thisObj->layer = Tessik::GameControl::kLayerCreep;
    if (!thisObj->GetComponent<engine::Collider>()) thisObj->AddComponent<engine::SphereCollider>();
    agent = thisObj->GetComponent<engine::NavAgent>();
    if (!agent) agent = thisObj->AddComponent<engine::NavAgent>();
    agent->angularSpeed = 0;
    agent->acceleration = 10000;
    agent->stoppingDistance = 0;
    agent->radius = 0.1f;
    // The sprite view registers itself when it wakes after the creep; this covers the other order.
    if (!spAnim) spAnim = thisObj->GetComponentInChildren<CreepSpriteAnimation>(true);
    if (spAnim) spAnim->unit = this;
}

void UnitCreep::OnEnable() {
    if (spAnim) spAnim->gameObject()->SetActive(true);
}

void UnitCreep::Update() {
    CheckZorvatBuff();
}

void UnitCreep::FixedUpdate() {
    agent->speed = GetMoveSpeed();
    // A dead creep (fading, or waiting to rise) finishes no lap.
    if (dead || !path) return;
    CheckWayPoint();
}

float UnitCreep::GetMoveSpeed() {
    return moveSpeed * zorFastCreepSpeedMultiplier * GetTowerZorSpeedBuff();
}

void UnitCreep::Init(PathTD* p, int ID, int wID, int priority, UnitCreep* parentUnit) {
    dead = false;
    stunned = false;
    fullHP = HP = defaultHP;
    path = p;
    instanceID = ID;
    waveID = wID;
    agent->avoidancePriority = priority;
    // The agent was stopped when this pooled creep last died.
    agent->isStopped = false;

    if (!parentUnit) {
        waypointID = 1;
    } else {
        waypointID = parentUnit->waypointID;
        fullHP = HP = parentUnit->fullHP * parentUnit->spawnUnitHPMultiplier;
    }

    resurrected = false;
    zorFastCreepSpeedMultiplier = 1;
    invincible = false;
    healedAmount = 0;

    if (fast) StartRoutine(FastRoutine());
    if (mechanical) StartRoutine(MechanicalRoutine());
    if (regen) StartRoutine(RegenRoutine());
    if (timeLapse) StartRoutine(TimeLapseRoutine());

    HeadForWaypoint();
    if (onNewCreepE.HasSubscribers()) onNewCreepE.Raise(this);
}

void UnitCreep::ClearCreepAbilityFlag() {
    healing = fast = undead = resurrected = false;
    swarmPartner = nullptr;
    regen = avenger = bulky = swarm = swarmChild = swarmPartnerKilled = false;
    timeLapse = mechanical = invincible = timeLapsed = false;
    zorFastCreepSpeedMultiplier = 1;
    healedAmount = 0;
    timeLapseList.clear();
    isZorBoss = -1;
}

void UnitCreep::SetAbilityIndicator(engine::Transform* indObjT) {
    abIndicatorT = indObjT;
}

void UnitCreep::ClearCreepAbilityIndicator() {
    if (!abIndicatorT) return;
    engine::GameObject* ind = abIndicatorT->gameObject();
    abIndicatorT = nullptr;
    ObjectPoolManager::Unspawn(ind);
}

void UnitCreep::SetIndicatorVisible(bool on) {
    if (abIndicatorT) abIndicatorT->gameObject()->SetActive(on);
}

void UnitCreep::NewWaypointID(int idx) {
    waypointID = idx;
    HeadForWaypoint();
}

glm::vec3 UnitCreep::TargetPos() const {
    return path->GetWPPos(waypointID) + pathDynamicOffset;
}

void UnitCreep::HeadForWaypoint() {
    if (path) agent->SetDestination(TargetPos());
}

void UnitCreep::CheckWayPoint() {
    // The path is read once a step (no wait in between); the target only when it moves on.
    const PathTD* p = path.Get();
    if (!p) return;
    const int count = p->GetPathWPCount();
    // Past the last waypoint of a path without a lap: the creep stays where it is.
    if (waypointID >= count) return;
    glm::vec3 target = p->GetWPPos(waypointID) + pathDynamicOffset;
    // Squared against the square of the reach: sqrt is correctly rounded and 0.25 a power of
    // two, so this holds exactly when distance < reach does.
    const glm::vec3 toTarget = target - thisT->position();
    if (glm::dot(toTarget, toTarget) < kWaypointReach * kWaypointReach) {
        ++waypointID;
        if (waypointID >= count) ReachDestination();
        if (waypointID >= count) return;
        // The lap's listeners may have changed the creep: read its path again.
        if (!(p = path.Get())) return;
        target = p->GetWPPos(waypointID) + pathDynamicOffset;
    }
    agent->SetDestination(target);
    // The sprite's view (which picture, mirrored or not) is only ever drawn: a run that draws
    // no frame leaves it.
    if (spAnim && engine::Engine::render) spAnim->ChangeDirection(target);
}

void UnitCreep::ReachDestination() {
    if (!path->loop) return;  // no lap, no cost
    Tessik::GameControl::OnUnitReachDestination(this);
    const int loopPoint = path->GetLoopPoint();
    waypointID = loopPoint;
    agent->Warp(path->GetWPPos(loopPoint));  // onto the loop point itself, without the offset
    waypointID = loopPoint + 1;
}

}  // namespace Zorvat
