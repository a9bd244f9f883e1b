/*
 * Keeps an object's active state, component hooks, handle and scene lists in step as it is
 * created, switched and destroyed. A switch first refreshes the cached flags of the whole subtree,
 * then runs the hooks. Destruction at first marks the subtree, retires its handles and stops its
 * routines; the scene later calls RunDestroyHooks and frees the memory.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {
    handle_ = ObjectRegistry::Add(this);
}

GameObject::~GameObject() {
    // After MarkDestroyed this handle is stale and Remove ignores it, so the slot is not released
    // twice.
    ObjectRegistry::Remove(handle_);
    for (auto& c : components_) Scheduler::StopAll(c.get());
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    Scene& scene = parent ? *parent->gameObject()->scene() : SceneManager::Active();
    scene.Add(std::move(obj));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool was = activeInHierarchy_;
    // Reads the parent's cached value, so the walk must go from the top down.
    activeInHierarchy_ = active_ && (!p || p->gameObject()->activeInHierarchy_);
    if (scene_ && was != activeInHierarchy_) {
        if (activeInHierarchy_)
            scene_->Woken(this);
        else
            scene_->Sleeping(this);
    }
    for (Transform* ch : transform_.children()) ch->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->transform_ = &transform_;
    components_.push_back(std::move(c));
    // Component 2 overriding Update sets bit 2, value 4, in phaseComponents_[kPhaseUpdate]. From
    // index 64 on there is no bit; the frame loop then checks each component's own phases instead.
    if (const size_t i = components_.size() - 1; i < 64)
        for (unsigned p = 0; p < kPhaseCount; ++p)
            if ((raw->phases_ >> p) & 1u) phaseComponents_[p] |= uint64_t{1} << i;
    ++unstarted_;
    // PhasesOf never sets the start bit, so it is added here to get the object into the start
    // pass.
    if (scene_) scene_->Enlist(this, raw->phases_ | (1u << kPhaseStart));
    if (!destroyed_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled the component, switched the object off or destroyed it, so all
        // of this is read again. enableCalled_ prevents a second OnEnable if Awake already led to
        // one.
        if (raw->enabled_ && !raw->enableCalled_ && !destroyed_ && activeInHierarchy()) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    const bool parentActive =
        !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
    active_ = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent no hooks are due yet; the parent's own Activate reaches this object
    // later.
    if (!parentActive) return;
    if (active)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    if (!active_ || destroyed_) return;
    // Goes by index because a hook may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enableCalled_ && active_ && !destroyed_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    // Copied so that a hook changing the child list does not disturb this loop.
    auto kids = transform_.children();
    for (Transform* ch : kids) ch->gameObject()->Activate();
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Scheduler::StopAll(c);
        // Pairs each OnDisable with an earlier OnEnable; a component that was disabled already
        // gets no second call.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    auto kids = transform_.children();
    for (Transform* ch : kids)
        if (ch->gameObject()->active_) ch->gameObject()->Deactivate();
}

void GameObject::RenewHandles() {
    if (destroyed_) return;
    handle_ = ObjectRegistry::Renew(handle_);
    for (Transform* ch : transform_.children()) ch->gameObject()->RenewHandles();
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    obj->MarkDestroyed();
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    if (scene_) ++scene_->marked_;
    ObjectRegistry::Remove(handle_);
    for (auto& c : components_) Scheduler::StopAll(c.get());
    for (Transform* ch : transform_.children()) ch->gameObject()->MarkDestroyed();
}

void GameObject::RunDestroyHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        // A component on an object that was never active had no Awake, so it gets no OnDestroy
        // either.
        if (c->awoken_) c->OnDestroy();
        Scheduler::StopAll(c);
    }
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        // Testing found first keeps the first match of the walk when several objects share a name.
        if (!found && !g->destroyed_ && g->name == name && g->activeInHierarchy()) found = g;
    });
    return found;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    Transform* root = &obj->transform_;
    while (root->parent()) root = root->parent();
    GameObject* r = root->gameObject();
    if (r->scene_ == &SceneManager::Persistent()) return;
    // Move the whole hierarchy, parents before children.
    std::vector<GameObject*> all{r};
    // The list grows while it is walked, which yields every level below the root without
    // recursion.
    for (size_t i = 0; i < all.size(); ++i)
        for (Transform* ch : all[i]->transform_.children()) all.push_back(ch->gameObject());
    for (GameObject* g : all) SceneManager::Persistent().Add(g->scene_->Take(g));
}

}  // namespace engine
