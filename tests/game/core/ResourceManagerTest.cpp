// The gold ledger: resource lists, the floor at 0, development mode, events.
#include <vector>

#include "../MatchFixture.h"

using Tessik::ResourceManager;

namespace {

// Records each list that the change event delivers, so a test can check both how often the event
// fired and what it carried.
class ResourceManagerTest : public MatchFixture {
protected:
    std::vector<std::vector<int>> events;
    void BootWithGold(int gold) {
        Boot();
        // The starting gold is set before the handler subscribes, so the recording begins with the
        // first action of the test itself.
        ResourceManager::SetResourceVal({gold, 0});
        ResourceManager::onRscChangedE.Subscribe([this](std::vector<int> l) { events.push_back(l); });
    }
};

TEST_F(ResourceManagerTest, SpendAndGainMoveOnlyGold) {
    struct Case {
        int held;
        std::vector<int> list;
        int sign;
        int after;
    };
    // Worked through: 250 - 300 would be -50 and is held at 0; 250 + 40 = 290, with the 7 ignored;
    // gaining -30 takes gold away, 100 - 30 = 70.
    const Case cases[] = {
        {250, {300, 0}, -1, 0},    // overspending leaves 0
        {250, {40, 7}, +1, 290},   // only the first entry counts
        {100, {100, 0}, -1, 0},
        {100, {-30, 0}, +1, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // Each round boots and subscribes again. A handler left over from the round before would
        // record the same change twice and break the count of one event below.
        ResetStatics();
        events.clear();
        BootWithGold(c.held);
        if (c.sign > 0)
            ResourceManager::GainResource(c.list);
        else
            ResourceManager::SpendResource(c.list);
        EXPECT_EQ(Gold(), c.after);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.list);  // the list passed in, not the new total
    }
}

TEST_F(ResourceManagerTest, EmptyListsAndSetValueRaiseNothing) {
    BootWithGold(50);
    ResourceManager::GainResource({});
    ResourceManager::SpendResource({});
    // Sets the amount instead of adding to it: the 50 held becomes 75, not 125.
    ResourceManager::SetResourceVal({75, 0});
    EXPECT_EQ(Gold(), 75);
    EXPECT_TRUE(events.empty());
}

TEST_F(ResourceManagerTest, SufficiencyComparesGold) {
    BootWithGold(100);
    // -1 means there is enough and 0 means gold falls short, so the result must not be used as a
    // plain condition. Holding exactly the price is enough.
    EXPECT_EQ(ResourceManager::HasSufficientResource({100, 0}), -1);
    EXPECT_EQ(ResourceManager::HasSufficientResource({101, 0}), 0);
}

TEST_F(ResourceManagerTest, DevelopmentModeMakesGoldUnlimited) {
    Boot({.devMode = true});
    ResourceManager::onRscChangedE.Subscribe([this](std::vector<int> l) { events.push_back(l); });
    // The amount is read after booting, because the test needs only that it stays the same, not
    // what it is.
    const int gold = Gold();
    EXPECT_EQ(ResourceManager::HasSufficientResource({1000000, 0}), -1);
    ResourceManager::SpendResource({500, 0});
    ResourceManager::GainResource({500, 0});
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(events.empty());
}

TEST_F(ResourceManagerTest, TheLedgerKeepsOnlyGold) {
    engine::SceneManager::RegisterBuilder("Ledger", [] {
        auto* g = engine::GameObject::Create("g");
        // The object is inactive while the extra resource is appended, so the list is ready before
        // the component becomes active and Init receives it.
        g->SetActive(false);
        auto* rm = g->AddComponent<ResourceManager>();
        rm->rscList.push_back(Tessik::Rsc{{1, "Wood", ""}, 5});
        g->SetActive(true);
        ResourceManager::Init(rm);
    });
    engine::SceneManager::LoadSceneNow("Ledger");
    EXPECT_EQ(ResourceManager::GetResourceList()->size(), 1u);
}

}  // namespace
