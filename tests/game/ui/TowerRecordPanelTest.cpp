// The selected tower's statistics panel shows what the tower has done in the match: its kills,
// shots and damage with its share and damage per second, the tower's own numbers.
#include <gtest/gtest.h>

#include "game/build/BuildManager.h"
#include "game/command/MatchCommands.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/UIMainControl.h"
#include "game/waves/SpawnManager.h"
#include "tests/game/ui/UIFixture.h"

namespace {
class TowerRecordPanelTest : public UIFixture {};
}  // namespace

TEST_F(TowerRecordPanelTest, SelectedTowerShowsItsKillsShotsAndShare) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    Click(W("BuildPanel", "BuildButton"));
    Click(W("BuildPanel", "BuildButton"));
    auto towers = Tessik::BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 1u);
    Zorvat::UnitTower* tower = towers[0];
    Seconds(tower->GetBuildDuration() + 0.3);
    ASSERT_TRUE(Click(W("SpawnButton")));
    Seconds(25);
    ASSERT_GT(tower->stats.shotsFired, 0);

    ZORVAT_UI::UIMainControl::SelectTower(tower);
    Frames(10);
    EXPECT_EQ(Read(W("TowerInfo", "KillsText")), std::to_string(tower->stats.kills));
    EXPECT_EQ(Read(W("TowerInfo", "ShotsText")), std::to_string(tower->stats.shotsFired));
    const std::string dealt = Read(W("TowerInfo", "DealtText"));
    // The only tower did all the match's damage.
    EXPECT_NE(dealt.find("(100% of all)"), std::string::npos) << dealt;
    const Zorvat::TowerInPlay p = Zorvat::MatchReportRecorder::ForTower(*tower);
    EXPECT_DOUBLE_EQ(p.damage, tower->stats.damageDealt);
    EXPECT_GT(p.dpsLife, 0);
    EXPECT_GT(p.dpsLastWave, 0);
}
