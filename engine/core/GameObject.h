// A scene object: name, active flag, layer, transform, components. Destruction is deferred to
// the end of the frame, but handles read null as soon as Destroy is called.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
  public:
    // Creates an object in the active scene (under `parent` when given).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Deferred: OnDisable/OnDestroy run and memory is freed at the end of the frame; the object
    // and its children stop updating and their routines end at once.
    static void Destroy(GameObject* obj);
    // Active objects only, by exact name, in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static void DontDestroyOnLoad(GameObject* obj);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeSelf() const { return active_; }
    // Cached: kept up to date when this object or a parent is switched or re-parented.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    ObjectRegistry::Handle handle() const { return handle_; }
    // The object and its children become new objects to handles: every Ref taken before reads
    // null. The object pool calls it when it hands an instance out again.
    void RenewHandles();
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->phases_ = PhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children()) {
            GameObject* g = ch->gameObject();
            if (!includeInactive && !g->activeSelf()) continue;
            if (auto* t = g->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_.children()) {
            GameObject* g = ch->gameObject();
            if (!includeInactive && !g->activeSelf()) continue;
            g->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Bit i set when component i (of the first 64) overrides the pass's hook.
    uint64_t PhaseComponents(Phase p) const { return phaseComponents_[p]; }
    // Asks the memory for what a pass walk reads of this object a few objects ahead, in three
    // steps so that each reads only what the one before has brought in: its own fields, then
    // its component list, then the components.
    void PrefetchForWalk(int step) const {
        if (step == 0) {
            // The node's cached world position, then the walk's own fields.
            const char* node = reinterpret_cast<const char*>(&transform_);
            for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(node + at);
            __builtin_prefetch(&components_);
            __builtin_prefetch(&phaseComponents_[kPhaseCount - 1]);
        } else if (step == 1) {
            __builtin_prefetch(components_.data());
        } else {
            // The first two lines of each: the hooks read their own fields there.
            for (const auto& c : components_) {
                __builtin_prefetch(c.get());
                __builtin_prefetch(reinterpret_cast<const char*>(c.get()) + 64);
            }
        }
    }

    // The passes T overrides a hook of (one it hides from view counts as overridden).
    template <typename T>
    static constexpr unsigned PhasesOf() {
        unsigned m = 0;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
                      })
            m |= 1u << kPhaseUpdate;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                      })
            m |= 1u << kPhaseFixed;
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
                      })
            m |= 1u << kPhaseLate;
        return m;
    }

  private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    void Activate();    // hierarchy became active: Awake where missing, OnEnable
    void Deactivate();  // hierarchy became inactive: OnDisable, routines end
    void MarkDestroyed();
    void RunDestroyHooks();
    friend class Transform;
    void RefreshActiveInHierarchy();  // this object and every object under it

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectRegistry::Handle handle_;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyHooksRun_ = false;
    // Place in the scene's order, the passes it is listed for, components not started yet.
    uint64_t seq_ = 0;
    unsigned listed_ = 0;
    unsigned dormant_ = 0;  // passes whose walks hold it out while it is inactive
    int unstarted_ = 0;
    uint64_t phaseComponents_[kPhaseCount] = {};
};

template <typename T>
Ref<T>::Ref(T* target) : ptr_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<GameObject, T>)
        handle_ = target->handle();
    else
        handle_ = target->gameObject()->handle();
}

template <typename T>
T* FindObjectOfType();  // defined in Scene.h

}  // namespace engine
