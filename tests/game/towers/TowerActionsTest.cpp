// The tower action panel's rules: what each action costs, how many of the towers it reaches,
// what it answers changed, and the refusals that change nothing.
#include <algorithm>

#include "game/build/TowerActions.h"
#include "game/core/ZorLogic.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::TowerActions;
using Zorvat::UnitTower;
using Zorvat::ZorLogic;

// Each test starts from the match that TowerFixture sets up, gives the static TowerActions
// functions a list of towers and compares the returned Result with the gold, the towers and the
// collected messages. A refused call carries its reason in refusal, while a successful one leaves
// it empty and lists the affected towers in changed. Construction finishes only as game time
// advances, so the tests use Seconds to get past it.
class TowerActionsTest : public TowerFixture {
  protected:
    std::vector<std::string> messages;
    void SetUp() override {
        TowerFixture::SetUp();
        // Subscribed after the base SetUp, so messages holds only what is sent once the match has
        // started.
        Tessik::GameControl::onGameMessageE.Subscribe(
            [this](std::string m) { messages.push_back(m); });
    }
};

TEST_F(TowerActionsTest, RefusalsChangeNothing) {
    UnitTower* arrow = Place(TowerType::Arrow);
    // With built false, Place returns right after Build. No time passes in this test, so the tower
    // stays under construction for every case.
    UnitTower* building = Place(TowerType::Water, {3, 0, 0}, 1, false);
    struct Case {
        const char* what;
        std::vector<UnitTower*> towers;
        std::function<TowerActions::Result(const std::vector<UnitTower*>&)> act;
        const char* refusal;
    } cases[] = {
        {"nothing selected", {}, TowerActions::Sell, TowerActions::kNoTower},
        {"basic tower upgrade", {arrow}, TowerActions::Upgrade, TowerActions::kNotUpgradable},
        {"element not owned",
         {arrow},
         [](const auto& t) { return TowerActions::Combine(t, 2); },
         TowerActions::kNoElement},
        {"element outside 1..6",
         {arrow},
         [](const auto& t) { return TowerActions::Combine(t, 7); },
         TowerActions::kNoElement},
        {"under construction", {building}, TowerActions::Sell, TowerActions::kInConstruction},
        {"upgrade under construction",
         {building},
         TowerActions::Upgrade,
         TowerActions::kInConstruction},
    };
    for (const Case& c : cases) {
        const int gold = Gold();
        const TowerActions::Result r = c.act(c.towers);
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
        EXPECT_TRUE(r.changed.empty() && r.notDone.empty()) << c.what;
        EXPECT_EQ(Gold(), gold) << c.what;
        // Both towers still stand, the unfinished one included.
        EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 2u) << c.what;
        EXPECT_FALSE(arrow->upgradedWithElement) << c.what;
        EXPECT_FALSE(arrow->sold || building->sold) << c.what;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TowerActionsTest, UpgradeReachesWhatTheGoldPaysForAndKeepsTheRestSelected) {
    // The progress index counts elements from 0, while Combine counts them from 1: Water is index
    // 0 here and element 1 there.
    ZorLogic::SetPlayerElementProgress(0, 3);  // Water
    std::vector<UnitTower*> waters = {Place(TowerType::Water, {0, 0, 0}),
                                      Place(TowerType::Water, {2, 0, 0}),
                                      Place(TowerType::Water, {4, 0, 0})};
    // 1250 gold pays for two upgrades at 575 and leaves 100, too little for a third.
    SetGold(575 * 2 + 100);
    const TowerActions::Result r = TowerActions::Upgrade(waters);
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(ZorLogic::HasLeveledUp);
    int level2 = 0;
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) level2 += t->level == 2;
    EXPECT_EQ(level2, 2);
    ASSERT_EQ(r.changed.size(), 2u);
    EXPECT_EQ(r.changed[0]->level, 2);
    EXPECT_EQ(r.changed[0]->instanceID, waters[0]->instanceID);
    // The one the gold did not reach is the one to look at next.
    EXPECT_EQ(r.notDone, std::vector<UnitTower*>{waters[2]});
    // While some towers were not reached, Next answers those; when Combine below reaches its only
    // tower, Next answers the changed one.
    EXPECT_EQ(r.Next(), r.notDone);
    // No gold for the third: the game's message (once, after the match's own announcements),
    // nothing spent.
    EXPECT_EQ(TowerActions::Upgrade(r.notDone).refusal, TowerActions::kInsufficient);
    // Stops the test here if nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Insufficient Resource");
    // The count spans both Upgrade calls, so the batch that ran short and the call that could pay
    // for nothing give one message between them.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Insufficient Resource"), 1);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(waters[2]->level, 1);
}

TEST_F(TowerActionsTest, CombineMakesTheCombinedTypeOrAnElementBasicTower) {
    ZorLogic::SetPlayerElementProgress(0, 1);  // Water
    ZorLogic::SetPlayerElementProgress(1, 1);  // Fire
    UnitTower* water = Place(TowerType::Water);
    const int id = water->instanceID;
    SetGold(1000);
    const TowerActions::Result r = TowerActions::Combine({water}, 2);
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(Gold(), 1000 - 425);
    const auto towers = Tessik::BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->type, TowerType::Vapor);
    EXPECT_EQ(towers[0]->instanceID, id);
    EXPECT_EQ(r.changed, towers);
    EXPECT_EQ(r.Next(), towers);
    // Its own element again is no option; a level-1 dual under construction neither.
    EXPECT_EQ(TowerActions::Combine(towers, 1).refusal, TowerActions::kInConstruction);
    // Lets the construction run out. The same call then gives a different refusal, which shows
    // that construction is checked before the element.
    Seconds(2.5);
    EXPECT_EQ(TowerActions::Combine(towers, 1).refusal, TowerActions::kNoElement);

    UnitTower* arrow = Place(TowerType::Arrow, {3, 0, 0});
    // A basic tower is changed in place, so the result holds the same pointer that was passed in.
    EXPECT_EQ(TowerActions::Combine({arrow}, 2).changed, std::vector<UnitTower*>{arrow});
    EXPECT_EQ(Gold(), 1000 - 425 - 125);
    EXPECT_TRUE(arrow->upgradedWithElement);
    EXPECT_EQ(arrow->damageType, 2);
    // The element upgrade starts a construction too; without this wait the refusal would be
    // kInConstruction.
    Seconds(1.5);
    // Water is owned, so the refusal comes from the tower already having an element.
    EXPECT_EQ(TowerActions::Combine({arrow}, 1).refusal, TowerActions::kNotCombinable);
}

TEST_F(TowerActionsTest, SellSellsEverySelectedTower) {
    UnitTower* a = Place(TowerType::Arrow, {0, 0, 0});
    UnitTower* b = Place(TowerType::Arrow, {2, 0, 0});
    // Set by hand to match the two towers, so that one decrement per sale ends at exactly 0.
    Tessik::GameControl::ActiveTowerCount = 2;
    const int gold = Gold();
    const TowerActions::Result r = TowerActions::Sell({a, b});
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(r.changed, (std::vector<UnitTower*>{a, b}));
    EXPECT_EQ(Gold(), gold + 2 * 74);
    EXPECT_EQ(Tessik::GameControl::ActiveTowerCount, 0);
    // A sold tower again: refused, no second refund.
    EXPECT_EQ(TowerActions::Sell({a}).refusal, TowerActions::kSold);
    // Still two refunds of 74, 148 in all. No time has passed since the sale, so the tower is
    // still fading and its pointer can be used.
    EXPECT_EQ(Gold(), gold + 2 * 74);
}

}  // namespace
