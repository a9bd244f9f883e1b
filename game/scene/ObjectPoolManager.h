// Recycles the short-lived objects of a match: one pool per object template, instances handed
// out and taken back instead of created and destroyed each time.
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

struct Pool {
    const engine::ObjectTemplate* templateObj = nullptr;  // the pool's identity
    std::vector<engine::Ref<engine::GameObject>> inactiveList;
    std::vector<engine::Ref<engine::GameObject>> activeList;  // in no particular order
    int cap = 1000;                                           // upper bound for pre-filling
    // The object registry's changes when the idle list was last cleared of gone instances:
    // while unchanged, none has gone since.
    uint64_t sweptAt = ~0ull;
};

class ObjectPoolManager : public engine::Component,
                          public Zorvat::SceneSingleton<ObjectPoolManager> {
  public:
    std::vector<Pool> poolList;

    void Awake() override;
    void OnDestroy() override;

    static void Init();
    // Pool id of the template, creating the pool and pre-filling it to `count`.
    static int New(const engine::ObjectTemplate* tpl, int count = 2);
    // An instance at the position and rotation; taken back after activeDuration seconds of game
    // time when that is positive. None for no template.
    static engine::GameObject* Spawn(const engine::ObjectTemplate* tpl, const glm::vec3& pos,
                                     const glm::quat& rot, float activeDuration = -1.f);
    static void Unspawn(engine::GameObject* obj);
    static engine::Transform* GetOPMTransform();

  private:
    // Where each handed-out instance is held, so that taking it back looks it up.
    struct Held {
        size_t pool = 0;
        size_t index = 0;  // in the pool's activeList
    };
    std::unordered_map<const engine::GameObject*, Held> held_;

    int GetPoolID(const engine::ObjectTemplate* tpl) const;
    // Switches off the instance at `index` of the pool's handed-out ones and makes it idle.
    void TakeBack(Pool& pool, size_t index, engine::GameObject* obj);
    void MatchObjectCount(Pool& pool, int count);
    engine::Routine UnspawnAfter(engine::Ref<engine::GameObject> obj, float seconds);
};

}  // namespace Zorvat
