// Lifecycle rules that hold however objects are created and destroyed mid-frame: Start before
// the first Update, and destroy hooks exactly once through cascades.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Writes "tag:Hook@frame" for the hooks under test.
struct Stamp : Component {
    std::string tag;
    explicit Stamp(std::string t) : tag(std::move(t)) {}
    void Note(const char* hook) {
        g_calls.push_back(tag + ":" + hook + "@" + std::to_string(Time::frameCount));
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("Fixed"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Runs `make` once from the named hook of frame 1.
struct Maker : Component {
    std::string when;
    std::function<void()> make;
    bool done = false;
    void Fire(const char* hook) {
        if (done || when != hook) return;
        done = true;
        make();
    }
    void Start() override { Fire("Start"); }
    void Update() override { Fire("Update"); }
    void FixedUpdate() override { Fire("Fixed"); }
    void LateUpdate() override { Fire("Late"); }
};

// Destroys `victim` from its own OnDestroy.
struct Cascade : Component {
    GameObject* victim = nullptr;
    void OnDestroy() override { GameObject::Destroy(victim); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        g_calls.clear();
        Time::fixedDeltaTime = 1.f / 60.f;  // one fixed step per frame
    }
    void TearDown() override { Engine::Reset(); }
    static int Count(const std::string& call) {
        int n = 0;
        for (auto& c : g_calls) n += c == call;
        return n;
    }
};

TEST_F(LifecycleTest, AComponentMadeInFrameNStartsThenUpdatesInFrameNPlusOne) {
    // Made from each pass of frame 1, and added to an object that already runs.
    for (const char* when : {"Start", "Update", "Fixed", "Late"}) {
        for (bool onExisting : {false, true}) {
            SCOPED_TRACE(std::string(when) + (onExisting ? " on an existing object" : ""));
            Engine::Reset();
            g_calls.clear();
            Time::fixedDeltaTime = 1.f / 60.f;
            GameObject* host = GameObject::Create("host");
            auto* m = host->AddComponent<Maker>();
            m->when = when;
            m->make = [host, onExisting] {
                GameObject* g = onExisting ? host : GameObject::Create("made");
                g->AddComponent<Stamp>("n");
            };
            Engine::StepHeadless(2);
            ASSERT_EQ(Time::frameCount, 2u);
            EXPECT_EQ(g_calls, (std::vector<std::string>{"n:Start@2", "n:Update@2", "n:Fixed@2",
                                                         "n:Late@2"}));
        }
    }
}

TEST_F(LifecycleTest, DestroyHooksRunOnceHoweverDestructionCascades) {
    // Each OnDestroy destroys the object made before it, so every victim comes earlier in the
    // scene's order than the object that destroys it; the last one is destroyed twice.
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Stamp>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Stamp>("b");
    b->AddComponent<Cascade>()->victim = a;
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Stamp>("c");
    c->AddComponent<Cascade>()->victim = b;
    GameObject* d = GameObject::Create("d");
    d->AddComponent<Cascade>()->victim = c;
    d->AddComponent<Cascade>()->victim = c;
    // A persistent object destroyed from the scene's flush is not freed unhooked either.
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Stamp>("keep");
    GameObject::DontDestroyOnLoad(keep);
    a->AddComponent<Cascade>()->victim = keep;
    Engine::StepHeadless();
    g_calls.clear();
    GameObject::Destroy(d);
    Engine::StepHeadless();
    for (const char* tag : {"a", "b", "c", "keep"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Count(std::string(tag) + ":OnDisable@2"), 1);
        EXPECT_EQ(Count(std::string(tag) + ":OnDestroy@2"), 1);
    }
    EXPECT_TRUE(SceneManager::Active().objects().empty());
    EXPECT_TRUE(SceneManager::Persistent().objects().empty());
    EXPECT_EQ(ObjectRegistry::LiveCount(), 0u);
}

TEST_F(LifecycleTest, PassesKeepTheScenesOrderHoweverComponentsAndObjectsArrive) {
    // b gets its updating component first, a (made earlier) later: a still updates first.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Stamp>("b");
    Engine::StepHeadless();
    a->AddComponent<Stamp>("a");
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Stamp>("c");
    // Moved to the persistent scene: updates first, with the other persistent objects.
    GameObject::DontDestroyOnLoad(c);
    Engine::StepHeadless();
    g_calls.clear();
    Engine::StepHeadless();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Update@3", "a:Update@3", "b:Update@3",
                                                 "c:Fixed@3", "a:Fixed@3", "b:Fixed@3", "c:Late@3",
                                                 "a:Late@3", "b:Late@3"}));
    // Switched off and on, destroyed: left out, then back, then gone.
    a->SetActive(false);
    GameObject::Destroy(b);
    g_calls.clear();
    Engine::StepHeadless();
    a->SetActive(true);
    Engine::StepHeadless();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c:Update@4", "c:Fixed@4", "c:Late@4", "b:OnDisable@4",
                                        "b:OnDestroy@4", "c:Update@5", "a:Update@5", "c:Fixed@5",
                                        "a:Fixed@5", "c:Late@5", "a:Late@5"}));
}

TEST_F(LifecycleTest, ObjectsSwitchedOnMidPassAreVisitedAsIfTheyHadNeverLeft) {
    // Switched off for a frame, then on again from the waker's Update: what comes after the
    // waker in the scene's order updates in that same pass, what comes before it from the
    // next pass on. A child comes back with its parent; one switched off and on again at once
    // is not missed.
    GameObject* early = GameObject::Create("early");
    early->AddComponent<Stamp>("early");
    GameObject* waker = GameObject::Create("waker");
    auto* m = waker->AddComponent<Maker>();
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Stamp>("late");
    GameObject* box = GameObject::Create("box");
    GameObject::Create("inner", &box->transform())->AddComponent<Stamp>("inner");
    GameObject* flick = GameObject::Create("flick");
    flick->AddComponent<Stamp>("flick");
    Engine::StepHeadless();
    for (GameObject* g : {early, late, box}) g->SetActive(false);
    Engine::StepHeadless();
    m->when = "Update";
    m->make = [&] {
        for (GameObject* g : {early, late, box}) g->SetActive(true);
        flick->SetActive(false);
        flick->SetActive(true);
    };
    g_calls.clear();
    Engine::StepHeadless();
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "flick:OnDisable@3", "late:Update@3", "inner:Update@3", "flick:Update@3",
                           "early:Fixed@3", "late:Fixed@3", "inner:Fixed@3", "flick:Fixed@3",
                           "early:Late@3", "late:Late@3", "inner:Late@3", "flick:Late@3"}));
}

}  // namespace
