// The help panel: opened from its HUD button, the pause menu and its key, the match waiting
// while it is open, its page buttons, and the last page's close turning the tutorials off.
#include "engine/storage/Store.h"
#include "game/core/GameControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITutorial.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using ZORVAT_UI::UITutorial;

class HelpPanelTest : public UIFixture {};

TEST_F(HelpPanelTest, PagesTurnAndTheLastCloseTurnsTutorialsOff) {
    BootInterface();
    Click(W("HUDHelpButton"));
    Frames(20);
    ASSERT_TRUE(UITutorial::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Pause);
    EXPECT_EQ(Read(W("HelpPanel", "PageLabel")), "Page - 1/6");
    EXPECT_FALSE(Shown(W("HelpPanel", "PrevButton")));
    EXPECT_TRUE(Shown(W("HelpPanel", "NextButton")));
    EXPECT_FALSE(Shown(W("HelpPanel", "CloseButton")));
    EXPECT_TRUE(Shown(W("HelpPanel", "PageElements")));
    Click(W("HelpPanel", "NextButton"));
    EXPECT_TRUE(Shown(W("HelpPanel", "PageMatrix")));
    EXPECT_FALSE(Shown(W("HelpPanel", "PageElements")));
    // The matrix picture: Water armour takes double from Darkness, half from Fire.
    EXPECT_EQ(Read(engine::ui::Find(W("PageMatrix", "Cell16"), "Value")), "x2");
    EXPECT_EQ(Read(engine::ui::Find(W("PageMatrix", "Cell12"), "Value")), "x0.5");
    for (int i = 0; i < 4; ++i) Click(W("HelpPanel", "NextButton"));
    EXPECT_EQ(Read(W("HelpPanel", "PageLabel")), "Page - 6/6");
    EXPECT_FALSE(Shown(W("HelpPanel", "NextButton")));
    EXPECT_TRUE(Shown(W("HelpPanel", "PrevButton")));
    EXPECT_NE(Read(W("PageControls", "Keys")).find("H\n"), std::string::npos);
    EXPECT_NE(Read(W("PageControls", "Does")).find("the help pages"), std::string::npos);
    ASSERT_TRUE(Shown(W("HelpPanel", "CloseButton")));
    Click(W("HelpPanel", "CloseButton"));
    Frames(20);
    EXPECT_FALSE(UITutorial::IsActive());
    EXPECT_EQ(engine::Store::Get().GetInt("ZorTutorial", 1), 0);
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Play);
}

// The key opens and closes it, leaving the setting alone; from the pause menu it opens over the
// menu, and the match stays paused when it closes.
TEST_F(HelpPanelTest, KeyAndPauseMenuOpenIt) {
    BootInterface();
    Key(SDLK_h);
    Frames(2);
    EXPECT_TRUE(UITutorial::IsActive());
    Key(SDLK_h);
    Frames(2);
    EXPECT_FALSE(UITutorial::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Play);
    EXPECT_EQ(engine::Store::Get().GetInt("ZorTutorial", 1), 1);

    Key(SDLK_p);
    Frames(20);
    ASSERT_TRUE(ZORVAT_UI::UIPauseMenu::IsActive());
    Click(W("PauseMenu", "HelpButton"));
    Frames(20);
    EXPECT_TRUE(UITutorial::IsActive());
    Key(SDLK_p);  // the menu under it does not resume the match
    Click(W("HelpPanel", "BackButton"));
    Frames(20);
    EXPECT_FALSE(UITutorial::IsActive());
    EXPECT_TRUE(ZORVAT_UI::UIPauseMenu::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Pause);
}

}  // namespace
