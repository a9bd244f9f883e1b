// Touches on the map: which tiles and towers they select, and that only one of the two
// selections survives a touch.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/game/build/BuildFixture.h"

namespace {
using Tessik::BuildManager;
using Zorvat::SelectionControl;
using Zorvat::UnitTower;

const Zorvat::MapPlatform kRow{{0, 0, 0}, 12, 1, 0};

class SelectionControlTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        BootBuild({kRow});
        tiles = kRow.TileCenters();
        SetGold(100000);
    }
    UnitTower* BuildAt(int tile, int id) {
        Tap(tiles[static_cast<size_t>(tile)]);
        EXPECT_EQ(BuildOnPicked(id), "");
        SelectionControl::ClearSelectedTower();
        Seconds(1.2);  // built: towers under construction are never gathered
        return BuildManager::GetAllTowerList().back();
    }
    std::vector<glm::vec3> tiles;
};

TEST_F(SelectionControlTest, TouchingATileTogglesItsCentre) {
    // Off the centre of tile 3: its centre is what is selected.
    const auto info = Tap(tiles[3] + glm::vec3(0.5f, 0.f, -0.6f));
    EXPECT_TRUE(info.isValid);
    EXPECT_TRUE(info.isBuildPoint);
    EXPECT_FALSE(info.isTower);
    EXPECT_TRUE(info.select);
    EXPECT_EQ(info.buildPoint, tiles[3]);
    Tap(tiles[5]);
    EXPECT_EQ(Points(), (std::vector<glm::vec3>{tiles[3], tiles[5]}));

    const auto again = Tap(tiles[3]);
    EXPECT_FALSE(again.select);
    EXPECT_EQ(Points(), (std::vector<glm::vec3>{tiles[5]}));
}

TEST_F(SelectionControlTest, TheEleventhTileDropsTheOldest) {
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(Tap(tiles[static_cast<size_t>(i)]).select);
    const auto points = Points();
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points.front(), tiles[1]);
    EXPECT_EQ(points.back(), tiles[10]);
}

TEST_F(SelectionControlTest, AnOccupiedTileCannotBeSelected) {
    BuildAt(4, 0);
    EXPECT_FALSE(SelectionControl::SelectBuildPos(tiles[4]));
    EXPECT_TRUE(Points().empty());
    // Its neighbours are free.
    EXPECT_TRUE(SelectionControl::SelectBuildPos(tiles[3]));
    EXPECT_TRUE(SelectionControl::SelectBuildPos(tiles[5]));
}

TEST_F(SelectionControlTest, OnlyOneKindOfSelectionSurvivesATouch) {
    UnitTower* arrow = BuildAt(0, 0);
    Tap(tiles[2]);
    Tap(tiles[3]);
    const auto onTower = Tap(tiles[0]);
    EXPECT_TRUE(onTower.isTower);
    EXPECT_EQ(onTower.tower.Get(), arrow);
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(SelectionControl::GetSelectedTower(), arrow);

    Tap(tiles[2]);
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
    EXPECT_EQ(Points(), (std::vector<glm::vec3>{tiles[2]}));

    Tap(tiles[0]);
    const auto nothing = Tap({100.f, 0.f, 100.f});
    EXPECT_FALSE(nothing.isValid);
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
}

// Similar towers (same type and level) gather; another type replaces; a second touch lets go.
TEST_F(SelectionControlTest, TowerTouchesAddReplaceAndToggle) {
    UnitTower* arrowA = BuildAt(0, 0);
    UnitTower* arrowB = BuildAt(1, 0);
    UnitTower* cannon = BuildAt(2, 1);
    using List = std::vector<UnitTower*>;
    EXPECT_TRUE(Tap(tiles[0]).select);
    EXPECT_TRUE(Tap(tiles[1]).select);
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), (List{arrowA, arrowB}));
    EXPECT_FALSE(Tap(tiles[0]).select);
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), (List{arrowB}));
    EXPECT_TRUE(Tap(tiles[2]).select);
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), (List{cannon}));
    // A double touch of another type changes nothing.
    EXPECT_TRUE(SelectionControl::SelectTower(arrowA, true));
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), (List{cannon}));
    // Under construction a tower is not similar to anything: it replaces the selection.
    arrowA->construction = Zorvat::Unit::_Construction::Constructing;
    SelectionControl::SelectTower(arrowB, false);
    EXPECT_TRUE(SelectionControl::SelectTower(arrowA, false));
    EXPECT_EQ(SelectionControl::GetSelectedTowerList(), (List{arrowA}));
}

TEST_F(SelectionControlTest, SelectingNoTowerIsRefusedWithAWarning) {
    engine::Log::Clear();
    EXPECT_FALSE(SelectionControl::SelectTower(nullptr, false));
    const auto lines = engine::Log::Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "Select tower is null?");
    EXPECT_EQ(lines.back().level, engine::LogLevel::Warning);
}

// Previews stand on the selected points; asking for the same ID again leaves them be.
TEST_F(SelectionControlTest, PreviewsStandOnTheSelectedPoints) {
    Tap(tiles[6]);
    Tap(tiles[7]);
    BuildManager::ShowSampleTower(2, Points());
    const auto& water = manager->sampleWater;
    ASSERT_EQ(water.size(), 10u);
    EXPECT_EQ(water[0]->transform()->position(), tiles[6]);
    EXPECT_EQ(water[1]->transform()->position(), tiles[7]);
    EXPECT_TRUE(water[0]->gameObject()->activeSelf());
    EXPECT_FALSE(water[2]->gameObject()->activeSelf());
    EXPECT_TRUE(water[0]->IsSampleTower());

    Tap(tiles[6]);  // deselects it
    BuildManager::ShowSampleTower(2, Points());
    EXPECT_EQ(water[0]->transform()->position(), tiles[6]);

    BuildManager::ShowSampleTower(3, Points());
    EXPECT_FALSE(water[0]->gameObject()->activeSelf());
    EXPECT_EQ(manager->sampleFire[0]->transform()->position(), tiles[7]);
    // A preview is never a tower of the match, nor something a touch can hit.
    EXPECT_TRUE(BuildManager::GetAllTowerList().empty());
    EXPECT_TRUE(Tap(tiles[7]).isBuildPoint);

    BuildManager::ClearSampleTower();
    EXPECT_EQ(manager->currentSampleID, -1);
    EXPECT_FALSE(manager->sampleFire[0]->gameObject()->activeSelf());
}

}  // namespace
