// Prices, refunds, build times, lookups and the upgrade tree of tower types.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "game/catalogue/EconomyTable.h"
#include "game/catalogue/ListExtensions.h"

namespace catalogue_test {
namespace {

using namespace Assets::TowerDefinitions;
using Zorvat::UnitTower;

// The cases fill this by position, so the order of the fields matters. The value is the full gold
// worth, before any sell multiplier.
struct PriceCase {
    int level;
    _TowerType type;
    int cost, value, combine;
};

TEST(TowerEconomy, PricesComeFromTheFamilyAndLevel) {
    // A number that belongs to no tower type; all three prices must then be 0.
    const _TowerType outside = static_cast<_TowerType>(44);
    // Levels below 1 or above a family's top give 0 for everything, the combine cost included. On
    // valid levels the combine cost is the same across the family, such as 425 for each
    // single-element level.
    const PriceCase cases[] = {
        {1, _TowerType::Arrow, 75, 75, 0},        {2, _TowerType::Arrow, 0, 0, 0},
        {1, _TowerType::Cannon, 75, 75, 0},       {1, _TowerType::Water, 175, 175, 425},
        {2, _TowerType::Fire, 575, 750, 425},     {3, _TowerType::Light, 2250, 3000, 425},
        {4, _TowerType::Water, 6000, 9000, 425},  {5, _TowerType::Water, 0, 0, 0},
        {0, _TowerType::Water, 0, 0, 0},          {1, _TowerType::Vapor, 425, 600, 900},
        {3, _TowerType::Geyser, 3000, 4750, 900}, {4, _TowerType::Vapor, 0, 0, 0},
        {1, _TowerType::Impulse, 900, 1500, 0},   {2, _TowerType::Laser, 3500, 5000, 0},
        {3, _TowerType::Laser, 0, 0, 0},          {1, _TowerType::Periodic, 9000, 9000, 0},
        {2, _TowerType::Periodic, 0, 0, 0},       {1, outside, 0, 0, 0},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(std::string(TowerTypeName(c.type)) + " level " + std::to_string(c.level));
        EXPECT_EQ(TowerUtility::GetCost(c.level, c.type), c.cost);
        EXPECT_EQ(TowerUtility::GetSellValue(c.level, c.type), c.value);
        EXPECT_EQ(TowerUtility::GetCombineCost(c.level, c.type), c.combine);
    }
}

// Value is the gold put in along the tower's path: the previous level's value plus this
// level's cost, and a combination's first level adds the combine cost of the family below.
TEST(TowerEconomy, ValuesAreTheSumOfCostsAlongThePath) {
    for (const EconomyRow& row : EconomyTable()) {
        SCOPED_TRACE(std::to_string(row.elementCount) + "/" + std::to_string(row.level));
        // Higher levels add their own cost to the level below: Laser level 2 is 1500 + 3500 =
        // 5000.
        if (row.level > 1) {
            const EconomyRow* prev = FindEconomyRow(row.elementCount, row.level - 1);
            // ASSERT rather than EXPECT, because the next line dereferences the row.
            ASSERT_NE(prev, nullptr);
            EXPECT_EQ(row.value, prev->value + row.cost);
        } else if (row.elementCount == 2 || row.elementCount == 3) {
            const EconomyRow* below = FindEconomyRow(row.elementCount - 1, 1);
            ASSERT_NE(below, nullptr);
            // The price of combining is stored twice, as the lower family's combine cost and as
            // the first cost of the higher one, and the two must stay equal. For three elements
            // that is 900, giving 600 + 900 = 1500.
            EXPECT_EQ(below->combineCost, row.cost);
            EXPECT_EQ(row.value, below->value + row.cost);
        } else {
            // A first level with no family below it starts from nothing, so its value is its cost,
            // such as 175 for Water or 9000 for Periodic.
            EXPECT_EQ(row.value, row.cost);
        }
        // The construction time column agrees with the build-duration rule.
        EXPECT_EQ(row.constructionTime, TowerUtility::GetBuildDuration(row.elementCount, row.level,
                                                                       row.elementCount == 6));
    }
}

TEST(TowerEconomy, BuildDurationByElementCountAndLevel) {
    struct Case {
        int zorCount, level;
        bool periodic;
        float seconds;
    };
    // The time follows the element count, except that level 4 of a single element takes 3 seconds
    // instead of 1. The periodic flag overrides the count: the last case has no elements and still
    // takes 6.
    const Case cases[] = {{0, 1, false, 1}, {0, 2, false, 1}, {1, 1, false, 1}, {1, 3, false, 1},
                          {1, 4, false, 3}, {2, 1, false, 2}, {2, 3, false, 2}, {3, 2, false, 3},
                          {6, 1, true, 6},  {0, 1, true, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(TowerUtility::GetBuildDuration(c.zorCount, c.level, c.periodic), c.seconds)
            << c.zorCount << " elements, level " << c.level;
}

TEST(TowerEconomy, SellMultiplierByModeAndFamily) {
    // Outside random mode only the tower without elements gets 0.98, the others 0.9. Random mode
    // refunds everything, whatever the family.
    EXPECT_DOUBLE_EQ(TowerUtility::GetSellMultiplier(false, 0, _TowerType::Arrow), 0.98);
    EXPECT_DOUBLE_EQ(TowerUtility::GetSellMultiplier(false, 1, _TowerType::Water), 0.9);
    EXPECT_DOUBLE_EQ(TowerUtility::GetSellMultiplier(false, 6, _TowerType::Periodic), 0.9);
    EXPECT_DOUBLE_EQ(TowerUtility::GetSellMultiplier(true, 0, _TowerType::Arrow), 1.0);
    EXPECT_DOUBLE_EQ(TowerUtility::GetSellMultiplier(true, 3, _TowerType::Laser), 1.0);
}

class TowerRefund : public CatalogueFixture {};

TEST_F(TowerRefund, RefundsRoundHalvesToEven) {
    struct Case {
        _TowerType type;
        int level;
        bool random;
        std::vector<int> refund;
    };
    // The refund is the full value times the sell multiplier, then rounded: 75 * 0.98 = 73.5
    // becomes 74, and 4750 * 0.9 is 4275 exactly. A level that does not exist still returns one
    // entry, 0, not an empty list.
    const Case cases[] = {
        {_TowerType::Arrow, 1, false, {74}},                                          // 73.5
        {_TowerType::Arrow, 1, true, {75}},    {_TowerType::Water, 1, false, {158}},  // 157.5
        {_TowerType::Water, 4, false, {8100}}, {_TowerType::Geyser, 3, false, {4275}},
        {_TowerType::Geyser, 3, true, {4750}}, {_TowerType::Periodic, 1, false, {8100}},
        {_TowerType::Vapor, 4, false, {0}},  // no such level: nothing to refund
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TowerTypeName(c.type)) + " level " + std::to_string(c.level));
        // Set for every case, since the flag is static and keeps the previous case's value.
        Zorvat::ZorMode::randomMode = c.random;
        EXPECT_EQ(MakeTower(c.type, c.level)->GetSellValue(), c.refund);
    }
}

TEST_F(TowerRefund, BasicTowerWithAnElementIsWorthTwoHundred) {
    UnitTower* arrow = MakeTower(_TowerType::Arrow, 1);
    // The combine cost and the value below carry a second entry of 0, while the plain cost has a
    // single one.
    EXPECT_EQ(arrow->GetCombineCost(), (std::vector<int>{125, 0}));
    EXPECT_EQ(arrow->GetCost(), std::vector<int>{75});
    // The price lookup gives 0 for Arrow level 2, so the tower's value has to come from its first
    // cost plus the element, 75 + 125 = 200, and the refund from 200 * 0.98 = 196.
    arrow->level = 2;  // as the element upgrade leaves it
    EXPECT_EQ(arrow->GetValue(), (std::vector<int>{200, 0}));
    EXPECT_EQ(arrow->GetSellValue(), (std::vector<int>{196, 0}));
    Zorvat::ZorMode::randomMode = true;
    EXPECT_EQ(arrow->GetSellValue(), (std::vector<int>{200, 0}));
    // Random mode is off during a campaign.
    Zorvat::ZorMode::campaign = 1;
    EXPECT_EQ(arrow->GetSellValue(), (std::vector<int>{196, 0}));
}

TEST_F(TowerRefund, TowerPricesFollowItsTypeAndLevel) {
    UnitTower* vapor = MakeTower(_TowerType::Vapor, 2);
    EXPECT_EQ(vapor->GetCost(), std::vector<int>{1150});
    EXPECT_EQ(vapor->GetCombineCost(), (std::vector<int>{900, 0}));
    EXPECT_EQ(vapor->GetBuildDuration(), 2);
    // Level 4 of a single element has the longer build time, here reached through the tower
    // itself.
    EXPECT_EQ(MakeTower(_TowerType::Earth, 4)->GetBuildDuration(), 3);
    EXPECT_EQ(MakeTower(_TowerType::Periodic, 1)->GetBuildDuration(), 6);
}

// Keeps the order of the list, so the comparisons below check the order of the parts as well as
// their names.
std::vector<std::string> Names(const std::vector<std::shared_ptr<IElementTower>>& towers) {
    std::vector<std::string> names;
    for (const auto& t : towers) names.push_back(t->Name());
    return names;
}

TEST(TowerEconomy, UpgradedFromListsThePartsInOrder) {
    using V = std::vector<std::string>;
    // Three-element towers list the three two-element towers they can come from, and two-element
    // towers list their two elements.
    EXPECT_EQ(Names(TowerUtility::GetUpgradedFrom(24)), (V{"Vapor", "Well", "Flame"}));
    EXPECT_EQ(Names(TowerUtility::GetUpgradedFrom(43)), (V{"Atom", "Gunpowder", "Trickery"}));
    EXPECT_EQ(Names(TowerUtility::GetUpgradedFrom(41)), (V{"Mushroom", "Disease", "Gunpowder"}));
    EXPECT_EQ(Names(TowerUtility::GetUpgradedFrom(14)), (V{"Fire", "Nature"}));
    EXPECT_EQ(Names(TowerUtility::GetUpgradedFrom(23)), (V{"Light", "Darkness"}));
    // Basic and single-element towers have no parts, and numbers outside the range give an empty
    // list instead of failing.
    for (int plain : {0, 1, 2, 7, 8, 44, -1})
        EXPECT_TRUE(TowerUtility::GetUpgradedFrom(plain).empty()) << plain;
}

TEST(TowerEconomy, LookupsFallBackToTheArrow) {
    EXPECT_EQ(TowerUtility::GetTowerByType(_TowerType::Laser)->Name(), "Laser");
    // An unknown type or number gives the Arrow entry, never null in these cases, so a caller
    // can't tell a failed lookup from a real Arrow by the result.
    EXPECT_EQ(TowerUtility::GetTowerByType(static_cast<_TowerType>(99))->Name(), "Arrow");
    EXPECT_EQ(TowerUtility::GetTowerByNumber(42)->Name(), "Obliteration");
    EXPECT_EQ(TowerUtility::GetTowerByNumber(44)->Name(), "Arrow");
    EXPECT_EQ(TowerUtility::GetTowerByNumber(-3)->Name(), "Arrow");
}

TEST(TowerEconomy, ListKeyJoinsWithDashes) {
    // Dashes stand only between entries, so a single id has none and an empty list gives an empty
    // string.
    EXPECT_EQ(ListExtensions::ReturnString({2, 3}), "2-3");
    EXPECT_EQ(ListExtensions::ReturnString({1, 2, 3, 4, 5, 6}), "1-2-3-4-5-6");
    EXPECT_EQ(ListExtensions::ReturnString({5}), "5");
    EXPECT_EQ(ListExtensions::ReturnString({}), "");
}

class BuffTarget : public CatalogueFixture {};

TEST_F(BuffTarget, LowestPriorityValueWinsAndTiesGoToTheEarliest) {
    UnitTower* pureWater = MakeTower(_TowerType::Water, 4);   // Tier4Special
    UnitTower* steam = MakeTower(_TowerType::Vapor, 3);       // Tier3Dual
    UnitTower* velocity = MakeTower(_TowerType::Impulse, 2);  // Tier2Triple
    UnitTower* blitz = MakeTower(_TowerType::Haste, 2);       // Tier2Triple
    // The winner stands last in the list, so priority and not position decides.
    EXPECT_EQ(TowerUtility::GetBuffTarget({velocity, steam, pureWater}), pureWater);
    EXPECT_EQ(TowerUtility::GetBuffTarget({velocity, steam}), steam);
    // Both have the same priority; swapping them in the next check swaps the winner, which shows
    // that the earliest one is kept.
    EXPECT_EQ(TowerUtility::GetBuffTarget({velocity, blitz}), velocity);
    EXPECT_EQ(TowerUtility::GetBuffTarget({blitz, velocity}), blitz);
    // With no candidates the result is null, which callers have to check for.
    EXPECT_EQ(TowerUtility::GetBuffTarget({}), nullptr);
}

TEST_F(BuffTarget, SupportAndBasicTowersAreNotBuffable) {
    struct Case {
        _TowerType type;
        int level;
        bool buffable;
    };
    // The towers refused are the two basic ones and three support families, at various levels;
    // single-element, two-element, three-element and Periodic towers are accepted.
    const Case cases[] = {{_TowerType::Arrow, 1, false},      {_TowerType::Cannon, 1, false},
                          {_TowerType::Well, 2, false},       {_TowerType::Blacksmith, 3, false},
                          {_TowerType::Trickery, 1, false},   {_TowerType::Water, 1, true},
                          {_TowerType::Polar, 2, true},       {_TowerType::Periodic, 1, true},
                          {_TowerType::Obliteration, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(TowerUtility::IsBuffAble(*MakeTower(c.type, c.level)), c.buffable)
            << TowerTypeName(c.type);
}

TEST_F(BuffTarget, ElementTowerOfATowerCarriesItsLevel) {
    UnitTower* tower = MakeTower(_TowerType::Geyser, 3);
    // The entry must take over the tower's level, because its stats are looked up by level; the
    // damage of 18750 checked below is the one for level 3.
    auto entry = TowerUtility::GetElementTower(*tower);
    EXPECT_EQ(entry->Level(), 3);
    EXPECT_EQ(entry->GetLevelStats().Name, "Geyser");
    EXPECT_FLOAT_EQ(entry->GetLevelStats().Damage, 18750);
}

}  // namespace
}  // namespace catalogue_test
