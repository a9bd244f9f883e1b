// A shoot object's launch, the homing projectile, landing on the target or on every creep
// around the impact, the element follow-ups (Water bounce, Gunpowder cluster) and the fail-safe.
#include "game/combat/ShootObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Unit.h"
#include "game/core/GameControl.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;

// Divides a range in game units to get world units: 129 becomes 2.
constexpr float kGameUnitsPerWorldUnit = 64.5f;
constexpr float kQuerySlack = 75.f;  // game units the live-creep query always adds
// Keeps the landing distance above zero, which also keeps StepProjectile from dividing by a zero
// distance.
constexpr float kMinHitThreshold = 0.1f;
constexpr float kBounceDelay = 0.2f;
constexpr float kEffectSeconds = 1.f;

bool HasType(const UnitTower* tower, _TowerType type) {
    return tower && tower->type == type;
}

}  // namespace

void ShootObject::Awake() {
    thisObj = gameObject();
    thisT = transform();
    thisObj->layer = Tessik::GameControl::kLayerShootObject;
    awaked = true;
}

void ShootObject::OnEnable() {
    // Pooled objects are reused, so the fail-safe clock restarts each time one is enabled.
    activatedAt_ = engine::Time::time;
}

void ShootObject::OnDisable() {
    // A leftover count would make ZorvatEffect treat the next use of this object as a follow-up
    // shot and skip its bounce or cluster.
    chainShootCount = 0;
    chainIgnoreList.clear();
    flying_ = false;
}

void ShootObject::Update() {
    // Tested before the flight step, so a shot that runs out of time goes back to the pool without
    // landing. It covers every shoot type, including those that never fly.
    if (engine::Time::time - activatedAt_ >= failSafeDuration) {
        Remove();
        return;
    }
    if (flying_) StepProjectile(engine::Time::deltaTime);
}

UnitTower* ShootObject::Tower() const {
    // srcTower is set once the attack has been processed; before that the tower is reached through
    // the attacking unit. The result is null when neither leads to one.
    if (UnitTower* t = attInstance.srcTower.Get()) return t;
    Unit* src = attInstance.srcUnit.Get();
    return src ? src->GetUnitTower() : nullptr;
}

void ShootObject::Remove() {
    flying_ = false;
    ObjectPoolManager::Unspawn(thisObj);
}

glm::vec3 ShootObject::GetPosition() const {
    return transform()->position();
}

float ShootObject::GetMaxShootRange() const {
    return type == _ShootObjectType::Projectile || type == _ShootObjectType::Missile ? maxShootRange
                                                                                     : 1.f;
}

float ShootObject::GetMaxShootAngle() const {
    return type == _ShootObjectType::Projectile || type == _ShootObjectType::Missile ? maxShootAngle
                                                                                     : 0.f;
}

void ShootObject::Shoot(const AttackInstance& attInst, engine::Transform* sp, HitCallback cb) {
    Unit* tgt = attInst.tgtUnit.Get();
    engine::Transform* aim = tgt ? tgt->GetTargetT() : nullptr;
    // With nothing to aim at, the object goes straight back to the pool and the callback is not
    // called.
    if (!aim) {
        Remove();
        return;
    }
    attInstance = attInst;
    hasAttack = true;
    target = tgt;
    targetPos = aim->position();
    hitThreshold = std::max(tgt->hitThreshold, kMinHitThreshold);
    hitCallback = std::move(cb);
    _Shoot(sp, true);
}

void ShootObject::Shoot(const glm::vec3& point, const AttackInstance& attInst) {
    attInstance = attInst;
    hasAttack = true;
    // No unit is followed, so landing without an area radius ends in HitDead and deals no damage.
    target = nullptr;
    targetPos = point;
    hitThreshold = kMinHitThreshold;
    _Shoot(nullptr, true);
}

void ShootObject::Shoot(const glm::vec3& point, std::function<int()> cb) {
    attInstance = AttackInstance{};
    // With hasAttack off, Hit skips all damage and tower mechanics and just runs the callback
    // given here.
    hasAttack = false;
    darknessHitCallback = std::move(cb);
    target = nullptr;
    targetPos = point;
    hitThreshold = kMinHitThreshold;
    _Shoot(nullptr, true);
}

void ShootObject::_Shoot(engine::Transform* /*sp*/, bool /*shoot*/) {
    // Must follow the copy into attInstance, since the instance passed in does not necessarily
    // name this object as its shot.
    attInstance.shootObj = this;
    hit = false;
    // An inactive object starts neither a flight nor a routine.
    if (!thisObj->activeInHierarchy()) return;
    const UnitTower* tower = Tower();
    switch (type) {
        case _ShootObjectType::Projectile: {
            // Trails would be cleared here; the shots are drawn without them.
            if (shootEffect)
                ObjectPoolManager::Spawn(shootEffect, thisT->position(), thisT->rotation(),
                                         kEffectSeconds);
            startShootPos = thisT->position();
            // Looking at a point that coincides with the position has no direction, so the
            // rotation is kept in that case.
            if (glm::distance(startShootPos, targetPos) > 1e-5f) thisT->LookAt(targetPos);
            // A mortar lands where its target stood.
            if (HasType(tower, _TowerType::Gunpowder)) target = nullptr;
            flying_ = true;
            // The first step is taken at once, so a close target can be hit, and this object
            // returned to the pool, before Shoot returns. Set everything the landing depends on
            // before calling Shoot.
            StepProjectile(engine::Time::deltaTime);
            break;
        }
        case _ShootObjectType::Ice:
            // For Ice, Root and WindStorm a tower of another type starts no routine, and the
            // object waits for the fail-safe.
            if (HasType(tower, _TowerType::Ice)) StartRoutine(IceRoutine());
            break;
        case _ShootObjectType::Root:
            if (HasType(tower, _TowerType::Roots)) StartRoutine(RootRoutine());
            break;
        case _ShootObjectType::WindStorm:
            if (HasType(tower, _TowerType::Windstorm)) StartRoutine(WindStormRoutine());
            break;
        case _ShootObjectType::Electricity:
            StartRoutine(ElectricityRoutine());
            break;
        case _ShootObjectType::Missile:
        case _ShootObjectType::Beam:
        case _ShootObjectType::Effect:
            // Nothing flies; the fail-safe takes it back.
            break;
    }
}

void ShootObject::StepProjectile(float dt) {
    // The aim point follows the target while it can be reached. When it dies, its position is
    // taken one last time and the shot flies on to that point with no target.
    if (Unit* t = target.Get()) {
        targetPos = t->GetTargetT()->position();
        if (t->dead) target = nullptr;
    } else {
        target = nullptr;
    }
    glm::vec3 pos = thisT->position();
    const glm::vec3 delta = targetPos - pos;
    const float d = glm::length(delta);
    // This returns before the division below, so d is at least hitThreshold there.
    if (d < hitThreshold) {
        flying_ = false;
        Hit();
        return;
    }
    const float reach = speed * dt;
    thisT->LookAt(targetPos);
    // The step is capped at the remaining distance. With speed 10 and dt 0.1 the reach is 1, so a
    // target 0.4 away is reached exactly instead of being overshot.
    pos += delta / d * std::min(reach, d);
    thisT->SetPosition(pos);
    // The move above ended on the target point, so the shot lands in this step rather than waiting
    // for the next one.
    if (d < reach) {
        flying_ = false;
        Hit();
    }
}

void ShootObject::Hit() {
    hit = true;
    if (!noHitSound && hitCallback) hitCallback();
    if (hitEffect)
        ObjectPoolManager::Spawn(hitEffect, targetPos, thisT->rotation(), kEffectSeconds);

    if (hasAttack) {
        UnitTower* tower = Tower();
        if (tower && tower->type == Assets::TowerDefinitions::_TowerType::Poison)
            Tessik::AudioManager::PlayTowerSound(tower->AbilitySound);
        // The impact is the aimed point, not the object's own position, which may still be up to
        // hitThreshold short of it.
        attInstance.impactPoint = targetPos;
        float r = tower ? tower->aoeRadius : 0.f;
        if (tower && tower->AoeRadiusMethod) {
            const Assets::TowerDefinitions::HitShoot shot{&attInstance, this};
            // The tower type's own function may replace the radius, and its result decides between
            // area and single-target landing.
            r = tower->AoeRadiusMethod(r, shot);
        }
        if (r > 0) {
            LandArea(r);
        } else if (Unit* t = target.Get()) {
            t->ApplyEffect(attInstance);
        } else {
            // The target died or vanished in flight, so nobody takes damage and just the developer
            // line is written.
            attInstance.HitDead();
        }
        if (HasType(tower, _TowerType::Earth))
            ZorTowerMechanicManager::EarthTowerHit(tower, attInstance.impactPoint, nullptr);
        if (HasType(tower, _TowerType::Obliteration))
            ZorTowerEffect::Spawn(ZorTowerEffect::GetEffObliteration(), attInstance.impactPoint, -1,
                                  r / 64.5f);
        // True means the follow-up has taken charge of this object: either it is waiting to bounce
        // or it has already been removed. Removing it here would cut off the pending bounce.
        if (ZorvatEffect()) return;
    } else if (darknessHitCallback) {
        darknessHitCallback();
        // Cleared so that a reused object does not run the callback again.
        darknessHitCallback = nullptr;
    }
    Remove();
}

void ShootObject::LandArea(float r) {
    UnitTower* tower = Tower();
    const bool fullAcross =
        HasType(tower, _TowerType::Obliteration) || HasType(tower, _TowerType::Gunpowder);
    // The query's own radius, 75 game units wider than r; the inner half takes full damage.
    const float outer = (r + kQuerySlack) / kGameUnitsPerWorldUnit;
    // Null when the target died in flight or the tower is Gunpowder; then no splash counts as the
    // main target and mechanics limited to it do not run.
    Unit* mainTarget = target.Get();
    for (UnitCreep* creep : SpawnManager::GetCreepWithinRange(targetPos, r, 0, false)) {
        const glm::vec3 creepPos = creep->transform()->position();
        // With r at 225, outer is 300 / 64.5, about 4.65 world units, so creeps within about 2.33
        // take full damage and those farther out take half. Obliteration and Gunpowder skip the
        // falloff.
        const float f =
            fullAcross || glm::distance(creepPos, targetPos) <= 0.5f * outer ? 1.f : 0.5f;
        // Each creep gets its own instance because armour and amplifiers differ from one creep to
        // the next.
        AttackInstance splash;
        splash.srcUnit = attInstance.srcUnit;
        splash.tgtUnit = creep;
        splash.isMainTarget = creep == mainTarget;
        splash.impactPoint = creepPos;
        splash.shootObj = this;
        // The kill prediction is made before the falloff.
        splash.Process();
        // Process works only once per instance, so a later call cannot overwrite the scaled
        // damage.
        splash.damage *= f;
        creep->ApplyEffect(splash);
    }
}

bool ShootObject::ZorvatEffect() {
    // Stops a follow-up from starting another: a Water shot bounces once and a cluster shot does
    // not split again.
    if (chainShootCount != 0) return false;
    UnitTower* tower = Tower();
    if (HasType(tower, _TowerType::Water)) {
        const float radius = tower->abilityRange / kGameUnitsPerWorldUnit;
        const auto colliders = engine::Physics::OverlapSphere(
            targetPos, radius, engine::LayerMask::Of(Tessik::GameControl::kLayerCreep));
        // Nothing is in reach, so the shot removes itself here and returns true to keep Hit from
        // removing it a second time.
        if (colliders.empty()) {
            Remove();
            return true;
        }
        // Taken from the attack rather than from target, which is cleared when the creep dies in
        // flight.
        const Unit* own = attInstance.tgtUnit.Get();
        std::vector<UnitCreep*> candidates;
        for (engine::Collider* c : colliders) {
            UnitCreep* creep = c->gameObject()->GetComponent<UnitCreep>();
            if (creep && !creep->dead && creep != own) candidates.push_back(creep);
        }
        // Creeps were found but none is eligible; false leaves the removal to Hit.
        if (candidates.empty()) return false;
        UnitCreep* next = candidates[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // The creep is held through a Ref during the delay because it may be gone by then. In that
        // case Shoot finds no target and returns the object to the pool.
        StartRoutine(
            ChainShot(engine::Ref<Unit>(next), tower->abilityEffectMultiplier, kBounceDelay));
        return true;
    }
    if (HasType(tower, _TowerType::Gunpowder)) {
        const float R = tower->abilityRange / kGameUnitsPerWorldUnit;
        // Four landing points around the impact, one each way along the x and z axes at distance
        // R.
        const glm::vec3 offsets[4] = {{R, 0, 0}, {-R, 0, 0}, {0, 0, R}, {0, 0, -R}};
        const engine::ObjectTemplate* tpl = tower->shootObject;
        const glm::vec3 here = thisT->position();
        for (const glm::vec3& offset : offsets) {
            engine::GameObject* obj = ObjectPoolManager::Spawn(tpl, here, thisT->rotation());
            ShootObject* so = obj ? obj->GetComponent<ShootObject>() : nullptr;
            if (!so) continue;
            so->speed = speed;
            // Must be set before Shoot, which may land the cluster at once; with a count of 0 that
            // landing would split again.
            so->chainShootCount = chainShootCount + 1;
            // Named but never computed: only its landing's area damage counts.
            AttackInstance cluster;
            cluster.srcUnit = attInstance.srcUnit;
            cluster.srcTower = tower;
            so->Shoot(here + offset, cluster);
        }
        // The clusters are objects of their own, so Hit can remove this one.
        return false;
    }
    return false;
}

engine::Routine ShootObject::ChainShot(engine::Ref<Unit> newTarget, float multiplier, float delay) {
    co_await engine::Seconds(delay);
    // Raised before the factor is worked out, so the first bounce is already weakened: with a
    // multiplier of 0.5 and a count of 1 the factor is 0.5.
    chainShootCount += 1;
    AttackInstance bounce;
    bounce.srcUnit = attInstance.srcUnit;
    bounce.tgtUnit = newTarget;
    // The damage is computed afresh for the new target, against its own armour, and has to exist
    // before the factor is applied.
    bounce.Process();
    float factor = 1;
    for (int i = 0; i < chainShootCount; ++i) factor *= multiplier;
    bounce.damage *= factor;
    // The same object flies again from where it landed, with no callback, so the bounce does not
    // repeat the first hit's callback.
    Shoot(bounce, nullptr, nullptr);
}

}  // namespace Zorvat
