// The tower action panel's rules: what each action costs, how many of the selected towers it
// reaches, and the refusals that change nothing.
#include "game/build/SelectionControl.h"
#include "game/build/TowerActions.h"
#include "game/core/ZorLogic.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::SelectionControl;
using Zorvat::TowerActions;
using Zorvat::UnitTower;
using Zorvat::ZorLogic;

class TowerActionsTest : public TowerFixture {
  protected:
    static void Select(std::vector<UnitTower*> towers) { SelectionControl::SelectTower(towers); }
    std::vector<std::string> messages;
    void SetUp() override {
        TowerFixture::SetUp();
        Tessik::GameControl::onGameMessageE.Subscribe(
            [this](std::string m) { messages.push_back(m); });
    }
};

TEST_F(TowerActionsTest, RefusalsChangeNothing) {
    UnitTower* arrow = Place(TowerType::Arrow);
    UnitTower* building = Place(TowerType::Water, {3, 0, 0}, 1, false);
    struct Case {
        const char* what;
        std::vector<UnitTower*> selection;
        std::function<std::string()> act;
        const char* refusal;
    } cases[] = {
        {"nothing selected", {}, [] { return TowerActions::Sell(); }, TowerActions::kNoTower},
        {"basic tower upgrade",
         {arrow},
         [] { return TowerActions::Upgrade(); },
         TowerActions::kNotUpgradable},
        {"element not owned",
         {arrow},
         [] { return TowerActions::Combine(2); },
         TowerActions::kNoElement},
        {"element outside 1..6",
         {arrow},
         [] { return TowerActions::Combine(7); },
         TowerActions::kNoElement},
        {"under construction",
         {building},
         [] { return TowerActions::Sell(); },
         TowerActions::kInConstruction},
        {"upgrade under construction",
         {building},
         [] { return TowerActions::Upgrade(); },
         TowerActions::kInConstruction},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        const int gold = Gold();
        EXPECT_EQ(c.act(), c.refusal) << c.what;
        EXPECT_EQ(Gold(), gold) << c.what;
        EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 2u) << c.what;
        EXPECT_FALSE(arrow->upgradedWithElement) << c.what;
        EXPECT_FALSE(arrow->sold || building->sold) << c.what;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TowerActionsTest, UpgradeReachesWhatTheGoldPaysForAndKeepsTheRestSelected) {
    ZorLogic::SetPlayerElementProgress(0, 3);  // Water
    std::vector<UnitTower*> waters = {Place(TowerType::Water, {0, 0, 0}),
                                      Place(TowerType::Water, {2, 0, 0}),
                                      Place(TowerType::Water, {4, 0, 0})};
    Select(waters);
    SetGold(575 * 2 + 100);
    EXPECT_EQ(TowerActions::Upgrade(), "");
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(ZorLogic::HasLeveledUp);
    int level2 = 0;
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) level2 += t->level == 2;
    EXPECT_EQ(level2, 2);
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), std::vector<UnitTower*>{waters[2]});
    // No gold for the third: the game's message, nothing spent.
    EXPECT_EQ(TowerActions::Upgrade(), TowerActions::kInsufficient);
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient Resource"});
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(waters[2]->level, 1);
}

TEST_F(TowerActionsTest, CombineMakesTheCombinedTypeOrAnElementBasicTower) {
    ZorLogic::SetPlayerElementProgress(0, 1);  // Water
    ZorLogic::SetPlayerElementProgress(1, 1);  // Fire
    UnitTower* water = Place(TowerType::Water);
    const int id = water->instanceID;
    Select({water});
    SetGold(1000);
    EXPECT_EQ(TowerActions::Combine(2), "");
    EXPECT_EQ(Gold(), 1000 - 425);
    const auto towers = Tessik::BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->type, TowerType::Vapor);
    EXPECT_EQ(towers[0]->instanceID, id);
    EXPECT_EQ(SelectionControl::GetSelectedTower(), towers[0]);
    // Its own element again is no option; a level-1 dual under construction neither.
    EXPECT_EQ(TowerActions::Combine(1), TowerActions::kInConstruction);
    Seconds(2.5);
    EXPECT_EQ(TowerActions::Combine(1), TowerActions::kNoElement);

    UnitTower* arrow = Place(TowerType::Arrow, {3, 0, 0});
    Select({arrow});
    EXPECT_EQ(TowerActions::Combine(2), "");
    EXPECT_EQ(Gold(), 1000 - 425 - 125);
    EXPECT_TRUE(arrow->upgradedWithElement);
    EXPECT_EQ(arrow->damageType, 2);
    Seconds(1.5);
    Select({arrow});
    EXPECT_EQ(TowerActions::Combine(1), TowerActions::kNotCombinable);
}

TEST_F(TowerActionsTest, SellSellsEverySelectedTower) {
    UnitTower* a = Place(TowerType::Arrow, {0, 0, 0});
    UnitTower* b = Place(TowerType::Arrow, {2, 0, 0});
    Tessik::GameControl::ActiveTowerCount = 2;
    Select({a, b});
    const int gold = Gold();
    EXPECT_EQ(TowerActions::Sell(), "");
    EXPECT_EQ(Gold(), gold + 2 * 74);
    EXPECT_EQ(Tessik::GameControl::ActiveTowerCount, 0);
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
    // Selecting a sold tower again: refused, no second refund.
    Select({a});
    EXPECT_NE(TowerActions::Sell(), "");
    EXPECT_EQ(Gold(), gold + 2 * 74);
}

}  // namespace
