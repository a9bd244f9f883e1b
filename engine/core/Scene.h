// Scenes own their objects; scenes are built by registered builders and loaded by name.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    ~Scene();
    std::string name;

    const std::vector<GameObject*>& objects() const { return order_; }
    void Add(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Take(GameObject* obj);  // moves ownership out (DontDestroyOnLoad)
    void FlushDestroyed();                              // hooks, then frees what is marked
    // One pass of destroy hooks over marked objects that have not had theirs; true when any
    // ran (a hook may have marked more, here or in another scene).
    bool RunDestroyHooks();
    void FreeDestroyed();  // frees marked objects; their hooks must have run
    void DestroyAll();

    // Calls f on every object listed for the pass, in the scene's order. The count is taken
    // once: objects listed during the walk wait for the next one. The start pass lists objects
    // with components not started yet; the others those with a component overriding the hook.
    // Inactive objects (templates, pooled instances) may be held out of a walk: one switched
    // on during the walk, later in the order, is put back in its place and visited, as if it
    // had never left.
    template <typename F>
    void ForEachInPhase(Phase p, F&& f) {
        Prepare(p);
        PhaseList& l = lists_[p];
        struct Walk {
            PhaseList& l;
            ~Walk() { l.walking = false; }
        } walk{l};
        l.walking = true;
        l.end = l.live.size();
        for (l.at = 0; l.at < l.end && l.at < l.live.size(); ++l.at) {
            // The objects a few places ahead, on their way into the cache while this one runs.
            const size_t n = std::min(l.end, l.live.size());
            if (l.at + 12 < n && l.live[l.at + 12]) l.live[l.at + 12]->PrefetchForWalk(0);
            if (l.at + 8 < n && l.live[l.at + 8]) l.live[l.at + 8]->PrefetchForWalk(1);
            if (l.at + 4 < n && l.live[l.at + 4]) l.live[l.at + 4]->PrefetchForWalk(2);
            if (GameObject* g = l.live[l.at]) {
                l.atSeq = g->seq_;
                f(g);
            }
        }
    }
    bool HasPhaseWork(Phase p) const {
        return !lists_[p].live.empty() || !lists_[p].pending.empty();
    }
    // Drops from the start list the objects whose every component has started.
    void PruneStarted();

  private:
    friend class GameObject;
    struct PhaseList {
        std::vector<GameObject*> live;     // by seq_; null where an object left mid-walk
        std::vector<GameObject*> pending;  // listed since the last walk, merged before the next
        bool holes = false;
        bool sleepers = false;  // an object may have gone inactive since the last walk
        // The walk under way: its place, the end it took, the seq_ of the object it is at.
        bool walking = false;
        size_t at = 0, end = 0;
        uint64_t atSeq = 0;
    };
    void Enlist(GameObject* g, unsigned phases);  // phases as a mask of 1 << Phase
    void Delist(GameObject* g);
    void Prepare(Phase p);
    // An object of this scene went inactive in the hierarchy, or active again.
    void Sleeping(GameObject* g);
    void Woken(GameObject* g);

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;  // creation order: the update order
    PhaseList lists_[kPhaseCount];
    uint64_t nextSeq_ = 0;
    size_t marked_ = 0;  // objects marked destroyed and not yet freed
};

// An object template ("prefab"): a factory that fills a fresh object.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;
};

// Instantiates a template at a position and rotation in the active scene.
GameObject* Instantiate(const ObjectTemplate* tpl, const glm::vec3& pos = glm::vec3(0.f),
                        const glm::quat& rot = glm::quat(1.f, 0.f, 0.f, 0.f));

// Templates and resources reachable by name ("AudioManager", ...).
class Templates {
  public:
    static const ObjectTemplate* Register(const std::string& name,
                                          std::function<void(GameObject&)> build);
    static const ObjectTemplate* Get(const std::string& name);
    // Takes one away (nothing may still hold its pointer).
    static void Remove(const std::string& name);
    static void Clear();

  private:
    static inline std::map<std::string, std::unique_ptr<ObjectTemplate>> table_;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    static void RegisterBuilder(const std::string& name, Builder b);
    static bool HasBuilder(const std::string& name);

    // Requested during a frame: happens at the end of that frame. Returns false for an unknown
    // scene name (logged; nothing changes).
    static bool LoadScene(const std::string& name);
    static void ReloadScene();
    // Immediate load, for start-up and tests.
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();

    static Scene& Active();
    static Scene& Persistent();  // objects that survive scene changes
    static void ProcessPending();
    static void FlushDestroyed();
    static void Shutdown();  // destroys everything (tests, exit)

    template <typename F>
    static void ForEachInPhase(Phase p, F&& f) {
        Persistent().ForEachInPhase(p, f);
        Active().ForEachInPhase(p, f);
    }

    template <typename F>
    static void ForEachObject(F&& f) {
        for (Scene* s : {&Persistent(), &Active()}) {
            // The count is taken once: objects made during the walk wait for the next one.
            const auto& objs = s->objects();
            const size_t n = objs.size();
            for (size_t i = 0; i < n && i < objs.size(); ++i) f(objs[i]);
        }
    }

  private:
    static inline std::map<std::string, Builder> builders_;
    static inline std::unique_ptr<Scene> active_;
    static inline std::unique_ptr<Scene> persistent_;
    static inline std::string pending_;
    static inline bool hasPending_ = false;
};

template <typename T>
T* FindObjectOfType() {
    T* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (found || g->IsDestroyed() || !g->activeInHierarchy()) return;
        found = g->GetComponent<T>();
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (g->IsDestroyed() || !g->activeInHierarchy()) return;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

}  // namespace engine
