// Game messages stacking and expiring in real time, the pause menu's back key, pop-up and sound
// switches, and leaving a match through the menus.
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameControl.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UIScoreDisplay.h"
#include "game/ui/match/UIZorSummon.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;
using ZORVAT_UI::UIGameMessage;
using ZORVAT_UI::UIPauseMenu;

class MessageMenuTest : public UIFixture {};

TEST_F(MessageMenuTest, MessagesStackAndExpireInRealTimeEvenPaused) {
    BootInterface();
    GameControl::DisplayMessage("one");
    GameControl::DisplayMessage("two");
    UIGameMessage::DisplayMessage("three");
    Frames(12);
    const auto& list = UIGameMessage::instance->msgList;
    ASSERT_EQ(list.size(), 3u);
    const float base =
        engine::ui::RectOf(UIGameMessage::instance->txtGameMessage)->anchoredPosition.y;
    EXPECT_FLOAT_EQ(engine::ui::RectOf(list[0].Get())->anchoredPosition.y, base - 50.f);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(list[1].Get())->anchoredPosition.y, base - 25.f);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(list[2].Get())->anchoredPosition.y, base);
    EXPECT_EQ(UIGameMessage::Messages(), (std::vector<std::string>{"one", "two", "three"}));

    GameControl::PauseGame();  // real time goes on
    Frames(60 * 3);
    EXPECT_FALSE(UIGameMessage::Messages().empty());
    Frames(20);
    EXPECT_TRUE(UIGameMessage::Messages().empty());
}

TEST_F(MessageMenuTest, ABurstOfMessagesStaysClearOfTheHudAndTheWavePanel) {
    BootInterface();
    ASSERT_TRUE(Click(W("SpawnButton")));
    Seconds(1.0);                                          // the next-wave countdown runs
    ZORVAT_UI::UIScoreDisplay::Show(Zorvat::WaveScore{});  // the wave-cleared panel is up
    // Six element gains at once, after the summon row's own notice.
    ZORVAT_UI::UIZorSummon::OnGainElementButton();
    Frames(12);
    const auto shown = UIGameMessage::Messages();
    ASSERT_EQ(shown.size(), UIGameMessage::kMaxShown);
    EXPECT_EQ(shown.back(), "You have acquired Level 1 Darkness Element!");
    auto overlaps = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
               b.min.y < a.max().y;
    };
    for (const auto& m : UIGameMessage::instance->msgList) {
        const engine::ui::Rect r = engine::ui::RectOf(m.Get())->worldRect;
        for (const char* panel :
             {"Resources", "WaveArea", "TimerBackground", "MatchButtons", "ScoreDisplay"}) {
            SCOPED_TRACE(panel);
            EXPECT_FALSE(overlaps(r, engine::ui::RectOf(W(panel))->worldRect));
        }
    }
    // All leave together, and a new one starts the stack again at the bottom.
    Frames(60 * 4);
    EXPECT_TRUE(UIGameMessage::Messages().empty());
}

TEST_F(MessageMenuTest, BackKeyOpensAndClosesThePauseMenuOnce) {
    BootInterface();
    Key(SDLK_ESCAPE);
    Frames(1);  // the action is a command: it applies at the start of the next frame
    EXPECT_TRUE(UIPauseMenu::IsActive());  // the press that opened it did not close it
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Pause);
    Frames(20);
    Click(W("PauseMenu", "RestartButton"));
    EXPECT_TRUE(UIPauseMenu::instance->showingPopUp);
    EXPECT_EQ(Read(W("PauseMenu", "PopUpTitle")), "Restart Game");
    EXPECT_EQ(Read(W("PauseMenu", "PopUpText")),
              "Are you sure you want to restart your game?\nAll progress will be lost.");
    Key(SDLK_ESCAPE);  // closes only the pop-up
    EXPECT_FALSE(UIPauseMenu::instance->showingPopUp);
    EXPECT_TRUE(UIPauseMenu::IsActive());
    Frames(20);
    Key(SDLK_ESCAPE);
    Frames(1);  // the action is a command: it applies at the start of the next frame
    EXPECT_FALSE(UIPauseMenu::IsActive());
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Play);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(MessageMenuTest, MusicSwitchHidesItsSliderAndIsKept) {
    BootInterface();
    Click(W("PauseButton"));
    Frames(20);
    UIPauseMenu& m = *UIPauseMenu::instance;
    EXPECT_EQ(Read(W("PauseMenu", "MusicButton")), "On");
    Click(W("PauseMenu", "MusicButton"));
    EXPECT_EQ(Read(W("PauseMenu", "MusicButton")), "Off");
    EXPECT_FALSE(m.cgMusic->interactable);
    EXPECT_FLOAT_EQ(m.cgMusic->alpha, 0.f);
    EXPECT_FALSE(UIPauseMenu::MusicOn());
    Click(W("PauseMenu", "MusicButton"));
    EXPECT_TRUE(m.cgMusic->interactable);
    EXPECT_FLOAT_EQ(m.cgMusic->alpha, 1.f);
    EXPECT_TRUE(UIPauseMenu::MusicOn());
}

TEST_F(MessageMenuTest, MainMenuFromThePauseMenuStartsTheMapAgainWithoutAFrontEnd) {
    BootInterface();
    Click(W("PauseButton"));
    Frames(20);
    Click(W("PauseMenu", "MenuButton"));
    EXPECT_EQ(Read(W("PauseMenu", "PopUpTitle")), "Back To Main Menu");
    Frames(20);
    GameControl* old = GameControl::instance;
    Click(W("PauseMenu", "ConfirmButton"));
    EXPECT_TRUE(Shown(W("Loading")));
    Frames(40);
    ASSERT_NE(GameControl::instance, nullptr);
    EXPECT_NE(GameControl::instance, old);
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Play);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

}  // namespace
