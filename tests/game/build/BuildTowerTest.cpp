// Building basic towers on the selected build points: the three answers and the gold they
// cost, numbering, the match's tower counters and the new-tower event.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/GameControl.h"
#include "tests/game/build/BuildFixture.h"

namespace {
using Assets::TowerDefinitions::_TowerType;
using Tessik::BuildManager;
using Tessik::GameControl;
using Zorvat::SelectionControl;
using Zorvat::UnitTower;

const Zorvat::MapPlatform kRow{{0, 0, 0}, 6, 1, 0};

class BuildTowerTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        BootBuild({kRow});
        tiles = kRow.TileCenters();
    }
    void Select(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Tap(tiles[static_cast<size_t>(i)]).select);
    }
    std::vector<glm::vec3> tiles;
};

TEST_F(BuildTowerTest, TemplatesAreTheNineBasicTypesInBuildOrder) {
    const std::vector<_TowerType> order = {
        _TowerType::Arrow, _TowerType::Cannon,   _TowerType::Water,
        _TowerType::Fire,  _TowerType::Nature,   _TowerType::Earth,
        _TowerType::Light, _TowerType::Darkness, _TowerType::Periodic};
    const auto list = BuildManager::GetTowerList();
    ASSERT_EQ(list.size(), order.size());
    for (size_t id = 0; id < order.size(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(list[id]->type, order[id]);
        EXPECT_EQ(BuildManager::GetTowerTemplate(list[id]->index), list[id]);
        // The catalogue is on the template, and the preview carries the same price.
        EXPECT_FALSE(list[id]->unitName.empty());
        ASSERT_NE(BuildManager::GetSampleTower(static_cast<int>(id)), nullptr);
        EXPECT_EQ(BuildManager::GetSampleTower(static_cast<int>(id))->GetCost(),
                  list[id]->GetCost());
    }
    EXPECT_EQ(BuildManager::GetSampleTower(9), nullptr);
    EXPECT_EQ(BuildManager::GetSampleTower(-1), nullptr);
    EXPECT_TRUE(BuildManager::GetAllTowerList().empty());
}

// Water costs 175. The first points are built on, the rest stay selected in their order.
TEST_F(BuildTowerTest, BuildsWhatTheGoldPaysForOnTheFirstPoints) {
    const struct {
        const char* name;
        int gold, points, id;
        std::string answer;
        int built, goldAfter, pointsLeft;
    } cases[] = {
        {"no point", 1000, 0, 2, "Select a Build Point First", 0, 1000, 0},
        {"gold for none", 174, 2, 2, "Insufficient Resource", 0, 174, 2},
        {"gold for one of three", 250, 3, 2, "Insufficient Resource", 1, 75, 2},
        {"gold for two of two", 350, 2, 2, "", 2, 0, 0},
        {"plenty for Arrows", 1000, 3, 0, "", 3, 1000 - 3 * 75, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetGold(c.gold);
        Select(c.points);
        EXPECT_EQ(BuildOnPicked(c.id), c.answer);
        const auto towers = BuildManager::GetAllTowerList();
        ASSERT_EQ(static_cast<int>(towers.size()), c.built);
        EXPECT_EQ(Gold(), c.goldAfter);
        const auto left = Points();
        ASSERT_EQ(static_cast<int>(left.size()), c.pointsLeft);
        for (int i = 0; i < c.built; ++i) {
            EXPECT_EQ(towers[static_cast<size_t>(i)]->transform()->position(),
                      tiles[static_cast<size_t>(i)]);
            EXPECT_EQ(towers[static_cast<size_t>(i)]->type,
                      BuildManager::GetTowerList()[static_cast<size_t>(c.id)]->type);
        }
        for (int i = 0; i < c.pointsLeft; ++i)
            EXPECT_EQ(left[static_cast<size_t>(i)], tiles[static_cast<size_t>(c.built + i)]);
        // A full build hands the selection over to the new towers.
        if (c.answer.empty()) {
            EXPECT_EQ(SelectionControl::GetSelectedTowerList(), towers);
        }
        TearDown();
    }
}

TEST_F(BuildTowerTest, NumbersTowersAndKeepsTheMatchCounters) {
    int events = 0;
    UnitTower* announced = nullptr;
    BuildManager::onNewTowerE.Subscribe([&](UnitTower* t) {
        ++events;
        announced = t;
    });
    SetGold(10000);
    Select(2);
    ASSERT_EQ(BuildOnPicked(1), "");  // two Cannons
    EXPECT_EQ(events, 1);
    EXPECT_EQ(announced, BuildManager::GetTowerList()[1]);
    EXPECT_EQ(GameControl::ActiveTowerCount, 2);
    EXPECT_EQ(GameControl::TowerMaxCount, 2);

    // A tower gone since (as a sale leaves it): the maximum stays where it was.
    GameControl::ActiveTowerCount = 0;
    ASSERT_TRUE(Tap(tiles[2]).select);
    ASSERT_EQ(Points().size(), 1u);
    // The built Cannons were selected; touching a tile lets them go.
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
    ASSERT_EQ(BuildOnPicked(8), "");  // a Periodic
    EXPECT_EQ(events, 2);
    EXPECT_EQ(GameControl::ActiveTowerCount, 1);
    EXPECT_EQ(GameControl::TowerMaxCount, 2);
    EXPECT_EQ(BuildManager::GetTowerCount(), 3);

    const auto towers = BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 3u);
    for (size_t i = 0; i < towers.size(); ++i) {
        SCOPED_TRACE(i);
        const UnitTower& t = *towers[i];
        EXPECT_EQ(t.instanceID, static_cast<int>(i) + 1);
        EXPECT_EQ(t.gameObject()->layer, GameControl::kLayerTower);
        EXPECT_FALSE(t.IsSampleTower());
        // Turned 45 degrees about the vertical axis.
        const glm::vec3 f = t.transform()->forward();
        EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-5f);
    }
    // The catalogue is applied to the new instance, and its value list set at initialisation.
    EXPECT_EQ(towers[2]->type, _TowerType::Periodic);
    EXPECT_EQ(towers[2]->value,
              (std::vector<int>{
                  Assets::TowerDefinitions::TowerUtility::GetCost(1, _TowerType::Periodic), 1}));
    EXPECT_EQ(towers[0]->unitName, BuildManager::GetTowerList()[1]->unitName);
    EXPECT_EQ(towers[0]->damage, BuildManager::GetTowerList()[1]->damage);
}

TEST_F(BuildTowerTest, NothingIsChargedWhenNoTowerIsBuilt) {
    int events = 0;
    BuildManager::onNewTowerE.Subscribe([&](UnitTower*) { ++events; });
    SetGold(60);
    Select(1);
    EXPECT_EQ(BuildOnPicked(0), "Insufficient Resource");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Gold(), 60);
    EXPECT_EQ(GameControl::ActiveTowerCount, 0);
    EXPECT_EQ(BuildManager::GetTowerCount(), 0);
}

// Only the build buttons' nine IDs build; anything else changes nothing.
TEST_F(BuildTowerTest, AnUnknownBuildIDBuildsNothing) {
    SetGold(1000);
    Select(1);
    EXPECT_EQ(BuildManager::BuildTower(9, Points()).refusal, "");
    EXPECT_EQ(BuildManager::BuildTower(-1, Points()).refusal, "");
    EXPECT_TRUE(BuildManager::GetAllTowerList().empty());
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Points().size(), 1u);
}

}  // namespace
