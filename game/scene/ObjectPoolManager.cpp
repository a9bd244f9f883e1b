#include "game/scene/ObjectPoolManager.h"

#include <algorithm>

namespace Zorvat {

using engine::GameObject;
using engine::Ref;

void ObjectPoolManager::Awake() {
    // A second manager created later does not replace the first.
    if (!instance) RegisterInstance();
}

void ObjectPoolManager::OnDestroy() {
    UnregisterInstance();
}

void ObjectPoolManager::Init() {
    if (instance) return;
    GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
}

int ObjectPoolManager::GetPoolID(const engine::ObjectTemplate* tpl) const {
    for (size_t i = 0; i < poolList.size(); ++i)
        if (poolList[i].templateObj == tpl) return static_cast<int>(i);
    return -1;
}

void ObjectPoolManager::MatchObjectCount(Pool& pool, int count) {
    if (count > pool.cap) return;
    const int held = static_cast<int>(pool.activeList.size() + pool.inactiveList.size());
    for (int i = held; i < count; ++i) {
        GameObject* obj = engine::Instantiate(pool.templateObj);
        obj->SetActive(false);
        obj->transform().SetParent(transform(), true);
        pool.inactiveList.emplace_back(obj);
    }
}

int ObjectPoolManager::New(const engine::ObjectTemplate* tpl, int count) {
    Init();
    ObjectPoolManager& m = *instance;
    const int id = m.GetPoolID(tpl);
    if (id >= 0) {
        m.MatchObjectCount(m.poolList[id], count);
        return id;
    }
    Pool pool;
    pool.templateObj = tpl;
    m.poolList.push_back(pool);
    m.MatchObjectCount(m.poolList.back(), count);
    return static_cast<int>(m.poolList.size()) - 1;
}

GameObject* ObjectPoolManager::Spawn(const engine::ObjectTemplate* tpl, const glm::vec3& pos,
                                     const glm::quat& rot, float activeDuration) {
    if (!tpl) return nullptr;
    int id = instance ? instance->GetPoolID(tpl) : -1;
    if (id < 0) id = New(tpl, 2);
    ObjectPoolManager& m = *instance;
    Pool& pool = m.poolList[id];
    // Idle instances destroyed behind the pool's back are forgotten (none can have gone while
    // no handle has stopped naming its object).
    if (pool.sweptAt != engine::ObjectRegistry::Changes()) {
        pool.inactiveList.erase(std::remove_if(pool.inactiveList.begin(), pool.inactiveList.end(),
                                               [](const Ref<GameObject>& r) { return !r; }),
                                pool.inactiveList.end());
        pool.sweptAt = engine::ObjectRegistry::Changes();
    }
    GameObject* obj = nullptr;
    if (!pool.inactiveList.empty()) {
        obj = pool.inactiveList.front().Get();
        pool.inactiveList.erase(pool.inactiveList.begin());
        obj->transform().SetParent(nullptr, true);
        obj->transform().SetPosition(pos);
        obj->transform().SetRotation(rot);
        // A new creep or shot to every handle: a Ref kept from its last outing reads null.
        obj->RenewHandles();
        obj->SetActive(true);
    } else {
        obj = engine::Instantiate(tpl, pos, rot);
    }
    pool.activeList.emplace_back(obj);
    m.held_[obj] = {static_cast<size_t>(id), pool.activeList.size() - 1};
    if (activeDuration > 0) m.StartRoutine(m.UnspawnAfter(Ref<GameObject>(obj), activeDuration));
    return obj;
}

engine::Routine ObjectPoolManager::UnspawnAfter(Ref<GameObject> obj, float seconds) {
    co_await engine::Seconds(seconds);
    // Not cancelled by an earlier take-back; an instance handed out again meanwhile has a new
    // handle, so this one reads null and leaves it alone.
    if (obj) Unspawn(obj.Get());
}

void ObjectPoolManager::TakeBack(Pool& pool, size_t index, GameObject* obj) {
    held_.erase(obj);
    obj->SetActive(false);
    obj->transform().SetParent(transform(), true);
    // Switching it off may have handed out or taken back others meanwhile.
    if (index >= pool.activeList.size() || pool.activeList[index].Get() != obj)
        index = static_cast<size_t>(std::find(pool.activeList.begin(), pool.activeList.end(), obj) -
                                    pool.activeList.begin());
    if (index >= pool.activeList.size()) return;
    // The last one takes its place.
    if (index + 1 < pool.activeList.size()) {
        pool.activeList[index] = pool.activeList.back();
        if (GameObject* moved = pool.activeList[index].Get()) held_[moved].index = index;
    }
    pool.activeList.pop_back();
    pool.inactiveList.emplace_back(obj);
}

void ObjectPoolManager::Unspawn(GameObject* obj) {
    if (!obj) return;
    if (instance) {
        ObjectPoolManager& m = *instance;
        // Where it was handed out, unless it has gone since (another object may have its
        // address now): then the lists are searched.
        if (const auto it = m.held_.find(obj); it != m.held_.end()) {
            Pool& pool = m.poolList[it->second.pool];
            const size_t index = it->second.index;
            if (index < pool.activeList.size() && pool.activeList[index].Get() == obj) {
                m.TakeBack(pool, index, obj);
                return;
            }
        }
        for (Pool& pool : m.poolList) {
            auto it = std::find(pool.activeList.begin(), pool.activeList.end(), obj);
            if (it != pool.activeList.end()) {
                m.TakeBack(pool, static_cast<size_t>(it - pool.activeList.begin()), obj);
                return;
            }
            if (std::find(pool.inactiveList.begin(), pool.inactiveList.end(), obj) !=
                pool.inactiveList.end())
                return;  // already idle
        }
    }
    GameObject::Destroy(obj);  // not made by a pool
}

engine::Transform* ObjectPoolManager::GetOPMTransform() {
    return instance ? instance->transform() : nullptr;
}

}  // namespace Zorvat
