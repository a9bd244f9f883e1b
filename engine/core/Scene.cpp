#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

void Scene::Add(std::unique_ptr<GameObject> obj) {
    GameObject* g = obj.get();
    g->scene_ = this;
    g->seq_ = nextSeq_++;
    order_.push_back(g);
    owned_.push_back(std::move(obj));
    if (g->destroyed_) ++marked_;
    // An object moved in from another scene brings its passes along.
    unsigned phases = g->unstarted_ > 0 ? 1u << kPhaseStart : 0u;
    for (auto& c : g->components_) phases |= c->phases_;
    Enlist(g, phases);
}

void Scene::Enlist(GameObject* g, unsigned phases) {
    const unsigned fresh = phases & ~g->listed_;
    if (!fresh) return;
    g->listed_ |= fresh;
    for (unsigned p = 0; p < kPhaseCount; ++p)
        if ((fresh >> p) & 1u) lists_[p].pending.push_back(g);
    if (!g->activeInHierarchy_) Sleeping(g);
}

void Scene::Sleeping(GameObject* g) {
    if (!g->listed_) return;
    for (PhaseList& l : lists_) l.sleepers = true;
}

void Scene::Woken(GameObject* g) {
    const unsigned dormant = g->dormant_;
    if (!dormant) return;
    g->dormant_ = 0;
    for (unsigned p = 0; p < kPhaseCount; ++p) {
        if (!((dormant >> p) & 1u)) continue;
        PhaseList& l = lists_[p];
        if (!l.walking || g->seq_ < l.atSeq) {
            l.pending.push_back(g);  // before the next walk, in its place
            continue;
        }
        // Later in the order than the walk under way: back in its place, and visited.
        size_t i = l.at + 1;
        while (i < l.live.size() && (!l.live[i] || l.live[i]->seq_ < g->seq_)) ++i;
        l.live.insert(l.live.begin() + static_cast<std::ptrdiff_t>(i), g);
        ++l.end;
    }
}

void Scene::Delist(GameObject* g) {
    for (PhaseList& l : lists_) {
        // Left as a hole, so a walk under way keeps its place.
        for (GameObject*& e : l.live)
            if (e == g) {
                e = nullptr;
                l.holes = true;
            }
        l.pending.erase(std::remove(l.pending.begin(), l.pending.end(), g), l.pending.end());
    }
    g->listed_ = 0;
    g->dormant_ = 0;
}

void Scene::Prepare(Phase p) {
    PhaseList& l = lists_[p];
    if (l.holes) {
        l.live.erase(std::remove(l.live.begin(), l.live.end(), nullptr), l.live.end());
        l.holes = false;
    }
    for (GameObject* g : l.pending) {
        // Mostly the newest object, so mostly an append.
        if (l.live.empty() || l.live.back()->seq_ < g->seq_) {
            l.live.push_back(g);
        } else {
            auto at =
                std::upper_bound(l.live.begin(), l.live.end(), g->seq_,
                                 [](uint64_t seq, const GameObject* o) { return seq < o->seq_; });
            l.live.insert(at, g);
        }
    }
    l.pending.clear();
    // Inactive objects wait out of the walks until they are switched on (Woken): templates and
    // pooled instances cost the passes nothing, and the start pass is skipped while only
    // inactive objects wait to start.
    if (l.sleepers) {
        l.sleepers = false;
        auto asleep = [p](GameObject* g) {
            if (g->activeInHierarchy_) return false;
            g->dormant_ |= 1u << p;
            return true;
        };
        l.live.erase(std::remove_if(l.live.begin(), l.live.end(), asleep), l.live.end());
    }
}

void Scene::PruneStarted() {
    PhaseList& l = lists_[kPhaseStart];
    auto done = [](GameObject* g) {
        if (!g || g->unstarted_ > 0) return false;
        g->listed_ &= ~(1u << kPhaseStart);
        return true;
    };
    l.live.erase(std::remove_if(l.live.begin(), l.live.end(), done), l.live.end());
}

std::unique_ptr<GameObject> Scene::Take(GameObject* obj) {
    Delist(obj);
    if (obj->destroyed_ && marked_ > 0) --marked_;
    order_.erase(std::remove(order_.begin(), order_.end(), obj), order_.end());
    for (auto it = owned_.begin(); it != owned_.end(); ++it)
        if (it->get() == obj) {
            auto out = std::move(*it);
            owned_.erase(it);
            return out;
        }
    return nullptr;
}

void Scene::FlushDestroyed() {
    // Hooks first, while every object is still in memory, until no hook marks another; then
    // detach and free.
    while (RunDestroyHooks()) {
    }
    FreeDestroyed();
}

bool Scene::RunDestroyHooks() {
    if (marked_ == 0) return false;
    bool ran = false;
    // By index: a hook may create objects (appended, never marked yet).
    for (size_t i = 0; i < order_.size(); ++i) {
        GameObject* g = order_[i];
        if (!g->destroyed_ || g->destroyHooksRun_) continue;
        g->destroyHooksRun_ = true;
        g->RunDestroyHooks();
        ran = true;
    }
    return ran;
}

void Scene::FreeDestroyed() {
    if (marked_ == 0) return;
    marked_ = 0;
    auto gone = [](GameObject* g) { return g && g->destroyed_; };
    for (PhaseList& l : lists_) {
        l.live.erase(std::remove_if(l.live.begin(), l.live.end(), gone), l.live.end());
        l.pending.erase(std::remove_if(l.pending.begin(), l.pending.end(), gone), l.pending.end());
    }
    for (GameObject* g : order_)
        if (g->destroyed_) {
            Transform& t = g->transform_;
            if (t.parent_ && !t.parent_->gameObject()->destroyed_) {
                auto& sib = t.parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
            }
        }
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [](GameObject* g) { return g->destroyed_; }),
        order_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; }),
                 owned_.end());
}

void Scene::DestroyAll() {
    for (GameObject* g : order_)
        if (!g->destroyed_) g->MarkDestroyed();
    FlushDestroyed();
}

GameObject* Instantiate(const ObjectTemplate* tpl, const glm::vec3& pos, const glm::quat& rot) {
    if (!tpl) return nullptr;
    GameObject* g = GameObject::Create(tpl->name);
    g->transform().SetPosition(pos);
    g->transform().SetRotation(rot);
    if (tpl->build) tpl->build(*g);
    return g;
}

const ObjectTemplate* Templates::Register(const std::string& name,
                                          std::function<void(GameObject&)> build) {
    auto& slot = table_[name];
    if (!slot) slot = std::make_unique<ObjectTemplate>();
    slot->name = name;
    slot->build = std::move(build);
    return slot.get();
}

const ObjectTemplate* Templates::Get(const std::string& name) {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second.get();
}

void Templates::Remove(const std::string& name) {
    table_.erase(name);
}

void Templates::Clear() {
    table_.clear();
}

void SceneManager::RegisterBuilder(const std::string& name, Builder b) {
    builders_[name] = std::move(b);
}
bool SceneManager::HasBuilder(const std::string& name) {
    return builders_.count(name) > 0;
}

Scene& SceneManager::Active() {
    if (!active_) active_ = std::make_unique<Scene>("");
    return *active_;
}

Scene& SceneManager::Persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *persistent_;
}

const std::string& SceneManager::ActiveSceneName() {
    return Active().name;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasBuilder(name)) {
        Log::Warning("unknown scene: " + name);
        return false;
    }
    pending_ = name;
    hasPending_ = true;
    return true;
}

void SceneManager::ReloadScene() {
    LoadScene(ActiveSceneName());
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Warning("unknown scene: " + name);
        return false;
    }
    Builder build = it->second;  // a copy: the builder may register builders
    if (active_) active_->DestroyAll();
    active_ = std::make_unique<Scene>(name);
    build();
    return true;
}

void SceneManager::ProcessPending() {
    if (!hasPending_) return;
    hasPending_ = false;
    LoadSceneNow(pending_);
}

void SceneManager::FlushDestroyed() {
    // A hook in one scene may destroy an object of the other: run both until neither marks
    // anything new, so every object gets its hooks exactly once before it is freed.
    for (;;) {
        const bool persistentRan = Persistent().RunDestroyHooks();
        const bool activeRan = Active().RunDestroyHooks();
        if (!persistentRan && !activeRan) break;
    }
    Persistent().FreeDestroyed();
    Active().FreeDestroyed();
}

void SceneManager::Shutdown() {
    hasPending_ = false;
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
    active_.reset();
    persistent_.reset();
}

}  // namespace engine
