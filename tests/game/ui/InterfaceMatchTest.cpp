// A whole match played through the interface only: a tap on a tile, the build panel, the tower
// ring, the HUD's buttons, the wave panel, the pause menu, the loss and the game-over menu's
// restart.
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;

class InterfaceMatchTest : public UIFixture {};

TEST_F(InterfaceMatchTest, FromTheFirstTapToTheLossAndARestart) {
    BootInterface();
    EXPECT_EQ(Read(W("LifeText")), "10");
    EXPECT_EQ(Read(W("GoldText")), std::to_string(Gold()));
    EXPECT_EQ(Read(W("GameModeText")), "GameMode: Classic");
    EXPECT_TRUE(Shown(W("SpawnButton")));
    EXPECT_FALSE(Shown(W("BuildPanel")));

    // A tap on a tile opens the build panel; the first tap on Arrow previews, the second builds.
    TapAt(ScreenOf(Tile(5)));
    ASSERT_EQ(Zorvat::SelectionControl::GetBuildPointCount(), 1);
    Frames(15);
    ASSERT_TRUE(Shown(W("BuildPanel")));
    const int gold = Gold();
    ASSERT_TRUE(Click(W("BuildPanel", "BuildButton")));
    auto* arrow = Tessik::BuildManager::GetSampleTower(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Read(W("BuildPanel", "Cost")), std::to_string(arrow->GetCost().front()));
    EXPECT_TRUE(Shown(W("TowerInfo")));
    EXPECT_EQ(Read(W("TowerInfo", "NameText")), arrow->unitName);
    EXPECT_TRUE(Tessik::BuildManager::GetAllTowerList().empty());
    ASSERT_TRUE(Click(W("BuildPanel", "BuildButton")));
    ASSERT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 1u);
    EXPECT_EQ(Gold(), gold - arrow->GetCost().front());
    EXPECT_EQ(Read(W("GoldText")), std::to_string(Gold()));
    Frames(15);
    EXPECT_FALSE(Shown(W("BuildPanel")));

    // The new tower is selected; once built, its ring shows; sell previews the refund.
    Zorvat::UnitTower* tower = Tessik::BuildManager::GetAllTowerList()[0];
    EXPECT_EQ(Zorvat::SelectionControl::GetSelectedTower(), tower);
    EXPECT_FALSE(Shown(W("TowerButtons")));  // not while it is being built
    Seconds(tower->GetBuildDuration() + 0.5);
    ASSERT_TRUE(Shown(W("TowerButtons")));
    EXPECT_FALSE(Shown(W("TowerButtons", "UpgradeButton")));  // a basic tower combines instead
    ASSERT_TRUE(Click(W("TowerButtons", "SellButton")));
    EXPECT_EQ(Read(W("TowerButtons", "Cost")), std::to_string(tower->GetSellValue().front()));
    TapAt({640, 700});  // open ground clears the selection
    EXPECT_FALSE(Shown(W("TowerButtons")));
    TapAt(ScreenOf(tower->transform()->position() + glm::vec3(0.f, 0.5f, 0.f)));  // its body
    EXPECT_TRUE(Shown(W("TowerButtons")));
    TapAt({640, 700});

    // The HUD: next wave, fast-forward on and off, pause and resume, the wave panel.
    ASSERT_TRUE(Click(W("SpawnButton")));
    EXPECT_EQ(Zorvat::SpawnManager::GetCurrentWaveID(), 0);
    EXPECT_FALSE(Shown(W("SpawnButton")));
    Click(W("FFButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2.5f);
    Click(W("PauseButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    Frames(20);
    EXPECT_TRUE(Shown(W("PauseMenu")));
    Click(W("PauseMenu", "ResumeButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);  // fast-forward went with the pause
    Frames(20);
    EXPECT_FALSE(Shown(W("PauseMenu")));
    Click(W("SpawnInfoButton"));
    EXPECT_EQ(Read(W("WaveInfo", "WaveText")), "1 of 55  (current wave)");
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Pause);
    Click(W("WaveInfo", "CloseButton"));
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Play);

    // Calling every wave as soon as the button allows it, the creeps get through: the loss.
    for (int i = 0; i < 400 && !GameControl::IsGameOver(); ++i) {
        if (Shown(W("SpawnButton"))) Click(W("SpawnButton"));
        Seconds(2.0);
        EXPECT_EQ(Read(W("LifeText")), std::to_string(GameControl::GetPlayerLife()));
    }
    ASSERT_TRUE(GameControl::IsGameOver());
    for (int i = 0; i < 400 && !Shown(W("GameOverMenu")); ++i) Frames(1);
    Frames(20);
    ASSERT_TRUE(Shown(W("GameOverMenu")));
    EXPECT_EQ(Read(W("GameOverMenu", "Title")), "Game Over!");
    EXPECT_EQ(Read(W("GameOverMenu", "ScoreText")).rfind("Your score: ", 0), 0u);
    EXPECT_EQ(Read(W("GameOverMenu", "TotalScoreText")).rfind("Total Score: ", 0), 0u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);

    // Restart: the loading screen, half a second of real time, a fresh match.
    GameControl* old = GameControl::instance;
    Click(W("GameOverMenu", "RestartButton"));
    EXPECT_TRUE(Shown(W("Loading")));
    Frames(40);
    ASSERT_NE(GameControl::instance, nullptr);
    EXPECT_NE(GameControl::instance, old);
    EXPECT_FALSE(GameControl::IsGameOver());
    EXPECT_EQ(Read(W("LifeText")), "10");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

}  // namespace
