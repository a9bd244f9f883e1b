// Objects: handles, deferred destruction, lifecycle hooks, scenes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Checks what holds when objects are created, switched on and off, destroyed and carried across
// scene loads. Components append "tag:Hook" to this shared list, and the tests compare it whole,
// so an extra or missing call fails just as a wrong order does. The fixture resets the engine
// before it clears the list, so entries a reset might add do not leak into the next test.
std::vector<std::string> g_calls;

struct Hooks : Component {
    std::string tag;
    explicit Hooks(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override { g_calls.push_back(tag + ":Update"); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        g_calls.clear();
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(ObjectTest, RefReadsNullOnceItsObjectIsDestroyed) {
    GameObject* a = GameObject::Create("a");
    auto* h = a->AddComponent<Hooks>("a");
    Ref<GameObject> ra(a);
    Ref<Hooks> rh(h);
    ASSERT_TRUE(ra);
    ASSERT_EQ(rh.Get(), h);
    GameObject::Destroy(a);
    // The handle reads null from the call to Destroy on, although the object itself stays in its
    // scene until the end of the frame.
    EXPECT_FALSE(ra);
    EXPECT_EQ(rh.Get(), nullptr);
    Engine::StepHeadless();
    // The slot is reused by a new object: the old handle still reads null.
    GameObject* b = GameObject::Create("b");
    // Both handles have the same index, so the index alone cannot tell the new object from the old
    // one.
    EXPECT_EQ(b->handle().index, ra.handle().index);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(ObjectTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Hooks>("a");
    Engine::StepHeadless();
    g_calls.clear();
    GameObject::Destroy(a);
    EXPECT_TRUE(g_calls.empty());  // hooks run at the end of the frame
    EXPECT_EQ(SceneManager::Active().objects().size(), 1u);
    Engine::StepHeadless();
    // The list has no Update: an object destroyed between two frames is not updated in the frame
    // that removes it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(SceneManager::Active().objects().empty());
}

TEST_F(ObjectTest, LifecycleOrderAndActivation) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Hooks>("a");
    Engine::StepHeadless();
    a->SetActive(false);
    Engine::StepHeadless();  // no Update while inactive
    a->SetActive(true);
    // Awake and Start appear once each, since switching back on repeats only OnEnable. The frame
    // spent inactive adds nothing between the last two entries.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:OnDisable", "a:OnEnable"}));
    // A component added to an inactive object wakes on first activation.
    g_calls.clear();
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    b->AddComponent<Hooks>("b");
    EXPECT_TRUE(g_calls.empty());
    b->SetActive(true);
    // Start is not in the list yet, because it waits for a frame while Awake and OnEnable run
    // inside SetActive.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
}

TEST_F(ObjectTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
    int built = 0;
    SceneManager::RegisterBuilder("one", [&] {
        // Counts the builder's runs: one for LoadSceneNow and one for the reload, which gives the
        // 2 expected below.
        ++built;
        GameObject::Create("in-scene")->AddComponent<Hooks>("s");
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("one"));
    GameObject* keep = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keep);
    Ref<GameObject> first(GameObject::Find("in-scene"));
    ASSERT_TRUE(first);
    SceneManager::ReloadScene();  // deferred to the end of the frame
    // The old object is still alive here; it goes only when the next frame ends and the builder
    // runs again.
    EXPECT_TRUE(first);
    Engine::StepHeadless();
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("in-scene"), nullptr);
    // The same pointer is expected, so the persistent object was kept and not rebuilt under its
    // old name.
    EXPECT_EQ(GameObject::Find("keeper"), keep);
    // An unknown name is refused with false, and the active scene stays "one".
    EXPECT_FALSE(SceneManager::LoadScene("no-such-scene"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "one");
}

TEST_F(ObjectTest, ChildPositionFollowsParent) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    // The child is placed before its parent moves and turns, so reading its position later has to
    // take in changes made above it since.
    c->transform().SetLocalPosition({1, 0, 0});
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    // A turn of 90 degrees about y takes the local (1, 0, 0) to (0, 0, -1); adding the parent's
    // (10, 0, 0) gives (10, 0, -1).
    const glm::vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10.f, 1e-4);
    EXPECT_NEAR(w.z, -1.f, 1e-4);
    // Re-parenting keeps the world position.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().z, -1.f, 1e-4);
}

}  // namespace
