// The object pool: pools per template, pre-fill, hand-out, take-back and lifetimes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/core/MatchReset.h"

using engine::GameObject;
using Zorvat::ObjectPoolManager;

namespace {

// Gives each test an empty pool manager and one template whose builder counts its runs, so made
// tells how many instances were really built rather than reused.
class ObjectPoolTest : public ::testing::Test {
  protected:
    const engine::ObjectTemplate* tpl = nullptr;
    int made = 0;
    void SetUp() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        tpl = engine::Templates::Register("PoolProbe", [this](GameObject&) { ++made; });
        ObjectPoolManager::Init();
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        // The registered builder captures this fixture and must not outlive it.
        engine::Templates::Clear();
    }
    // The first pool created. With no pool yet, at() throws instead of reading past the end.
    Zorvat::Pool& PoolOf() { return ObjectPoolManager::instance->poolList.at(0); }
};

// The first spawn builds two instances: one goes out active and without a parent, the other waits
// inactive under the manager's transform.
TEST_F(ObjectPoolTest, FirstSpawnMakesAPoolOfTwoAndHandsOneOut) {
    GameObject* a = ObjectPoolManager::Spawn(tpl, {1, 2, 3}, {1, 0, 0, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(PoolOf().activeList.size(), 1u);
    EXPECT_EQ(PoolOf().inactiveList.size(), 1u);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    GameObject* idle = PoolOf().inactiveList[0].Get();
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(idle->transform().parent(), ObjectPoolManager::GetOPMTransform());
    EXPECT_EQ(ObjectPoolManager::Spawn(nullptr, {}, {1, 0, 0, 0}), nullptr);
}

TEST_F(ObjectPoolTest, SpawningGrowsWithoutLimitAndReusesIdleInstances) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(ObjectPoolManager::Spawn(tpl, {}, {1, 0, 0, 0}));
    // The first spawn builds two, the second takes the idle one, and the other three spawns build
    // one each: 2 + 3 = 5.
    EXPECT_EQ(made, 5);
    EXPECT_EQ(PoolOf().activeList.size(), 5u);
    ObjectPoolManager::Unspawn(out[2]);
    ObjectPoolManager::Unspawn(out[2]);  // twice is harmless
    EXPECT_EQ(PoolOf().inactiveList.size(), 1u);
    EXPECT_FALSE(out[2]->activeSelf());
    // The only idle instance is the one just returned, so the same pointer comes back and nothing
    // is built.
    EXPECT_EQ(ObjectPoolManager::Spawn(tpl, {}, {1, 0, 0, 0}), out[2]);
    EXPECT_EQ(made, 5);
}

// The count is a target for the pool's size, not a number to add: after 3, asking for 5 builds two
// more, and asking for 2 builds none. The same template keeps its pool id throughout.
TEST_F(ObjectPoolTest, PreFillTopsUpToTheCountBelowTheCap) {
    const int id = ObjectPoolManager::New(tpl, 3);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(ObjectPoolManager::New(tpl, 5), id);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(ObjectPoolManager::New(tpl, 2), id);
    EXPECT_EQ(ObjectPoolManager::New(tpl, 1500), id);  // above the cap: nothing made
    EXPECT_EQ(made, 5);
    const auto* other = engine::Templates::Register("Other", nullptr);
    // A count of 0 builds nothing but still creates the pool and gives it the next id.
    EXPECT_EQ(ObjectPoolManager::New(other, 0), id + 1);
}

TEST_F(ObjectPoolTest, ObjectsNoPoolMadeAreDestroyed) {
    GameObject* stray = GameObject::Create("stray");
    // A handle rather than the raw pointer, since the object is gone by the time it is checked.
    engine::Ref<GameObject> ref(stray);
    ObjectPoolManager::Unspawn(stray);
    EXPECT_FALSE(ref);
}

// Timeline in game seconds: spawned at 0 with a lifetime of 3, returned at 1, handed out again at
// 2, and checked at 3.5, after the first lifetime would have run out.
TEST_F(ObjectPoolTest, AnInstanceHandedOutAgainIsANewObjectToHandles) {
    // A child and a component of the instance, as a creep's sprite and unit are.
    struct Tag : engine::Component {};
    // Registered again under the same name, with a builder that adds a component and a child, so
    // that handles to the parts can be checked along with the root.
    tpl = engine::Templates::Register("PoolProbe", [this](GameObject& g) {
        ++made;
        g.AddComponent<Tag>();
        GameObject::Create("child", &g.transform())->AddComponent<Tag>();
    });
    GameObject* a = ObjectPoolManager::Spawn(tpl, {}, {1, 0, 0, 0}, 3.f);
    engine::Ref<GameObject> old(a);
    engine::Ref<Tag> oldTag(a->GetComponent<Tag>());
    engine::Ref<Tag> oldChild(a->transform().children().at(0)->gameObject()->GetComponent<Tag>());
    engine::Engine::AdvanceGameSeconds(1.0);
    ObjectPoolManager::Unspawn(a);
    EXPECT_TRUE(old);  // idle in the pool, not yet someone else
    // Reuse the same instance: spawn the idle one until we get it back.
    GameObject* again = nullptr;
    engine::Engine::AdvanceGameSeconds(1.0);
    // The pool holds two idle instances by now, so the wanted one may come second; the bound keeps
    // the loop from running on if it never does.
    for (int i = 0; i < 3 && again != a; ++i)
        again = ObjectPoolManager::Spawn(tpl, {}, {1, 0, 0, 0});
    ASSERT_EQ(again, a);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldTag);
    EXPECT_FALSE(oldChild);
    engine::Ref<GameObject> fresh(a);
    EXPECT_EQ(fresh.Get(), a);
    // Listed once: a leftover entry from the first hand-out would make it two.
    EXPECT_EQ(std::count(PoolOf().activeList.begin(), PoolOf().activeList.end(), a), 1);
    // The first lifetime held the old handle: it no longer takes back the new object.
    engine::Engine::AdvanceGameSeconds(1.5);
    EXPECT_TRUE(a->activeSelf());
    ObjectPoolManager::Unspawn(a);
    EXPECT_FALSE(a->activeSelf());
    // Returning an instance leaves its current handles valid; they expire only when it is handed
    // out again.
    EXPECT_TRUE(fresh);
}

}  // namespace
