// The Swarm split: the creep gives way to two children at its sides.
#include <cmath>

#include "engine/random/Random.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {
namespace {
constexpr float kSideStep = 0.65f;  // world units from the creep's line
}  // namespace

void UnitCreep::Swarm() {
    if (dead || !swarm) return;
    dead = true;
    ++lifeChanges;  // the creep counts stop counting it at once
    ClearCreepAbilityIndicator();

    const glm::vec3 pos = thisT->position();
    glm::vec3 d = path ? TargetPos() - pos : glm::vec3(0.f);
    const float len = glm::length(d);
    d = len < 1e-5f ? glm::vec3(0.f) : d / len;
    const float side = engine::Random::Range(0, 2) == 0 ? 1.f : -1.f;
    const glm::vec3 local = side * glm::vec3(kSideStep * d.z, 0.f, kSideStep * d.x);
    // The creep's local points, in the world.
    const glm::quat rot = thisT->rotation();
    const glm::vec3 scale = thisT->localScale;
    const glm::vec3 childPos[2] = {pos + rot * (scale * local), pos + rot * (scale * -local)};

    UnitCreep* children[2] = {nullptr, nullptr};
    for (int i = 0; i < 2 && swarmTemplate; ++i) {
        engine::GameObject* obj = ObjectPoolManager::Spawn(swarmTemplate, childPos[i], rot);
        UnitCreep* child = obj ? obj->GetComponent<UnitCreep>() : nullptr;
        if (!child) continue;
        child->damageType = damageType;
        child->armorType = armorType;
        if (spAnim && child->spAnim)
            child->spAnim->SetSprite(spAnim->spriteBack, spAnim->spriteFront, spAnim->spriteScale);
        child->moveSpeed = moveSpeed;
        child->valueRsc = valueRsc;
        child->waveID = waveID;
        child->ClearCreepAbilityFlag();
        child->pathDynamicOffset = childPos[i] - pos;
        child->defaultHP = 0.5f * fullHP;
        // Children are live creeps: the registry lets towers find them.
        SpawnManager::allCreepList.emplace_back(child);
        const int id = i == 0 ? instanceID : SpawnManager::AddDestroyedSpawn(child);
        child->Init(path.Get(), id, waveID, agent->avoidancePriority, this);
        child->swarmChild = true;
        child->swarmPartnerKilled = false;
        children[i] = child;
    }
    if (children[0] && children[1]) {
        children[0]->swarmPartner = children[1];
        children[1]->swarmPartner = children[0];
    }
    ClearCreepBuff();
    // The first child took this creep's place in the registry.
    SpawnManager::RemoveUnit(this);
    ObjectPoolManager::Unspawn(thisObj);
}

}  // namespace Zorvat
