// Interface actions that change the clock are commands applied a frame later; the end of the
// match, a pause and the wave panels set the clock at once. Whatever arrives in the same frame,
// the game-over screen stays stopped and a pause stays paused.
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;
using ZORVAT_UI::UIHUD;

class TimeScaleRaceTest : public UIFixture {
  protected:
    // Waits for the game-over menu, then checks that no game time passes behind it.
    void ExpectStoppedBehindGameOver() {
        for (int i = 0; i < 600 && !Shown(W("GameOverMenu")); ++i) Frames(1);
        ASSERT_TRUE(Shown(W("GameOverMenu")));
        const double before = engine::Time::time;
        Frames(120);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
        EXPECT_EQ(engine::Time::time, before);
        EXPECT_FALSE(UIHUD::IsFastForward());
    }
};

TEST_F(TimeScaleRaceTest, MatchEndingWhileFastForwardStopsTheGame) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "win" : "loss");
        BootInterface();
        ASSERT_TRUE(Click(W("SpawnButton")));
        Click(W("FFButton"));
        ASSERT_FLOAT_EQ(engine::Time::timeScale, 2.5f);
        if (won)
            GameControl::GameWon();
        else
            GameControl::OnUnitReachDestination(GameControl::GetPlayerLife());
        ExpectStoppedBehindGameOver();
        // A fast-forward click that reaches the menu's last frame of play changes nothing.
        UIHUD::instance->OnFFButton();
        Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
        TearDown();
    }
}

TEST_F(TimeScaleRaceTest, FastForwardInTheFrameAPauseBeginsStaysPaused) {
    // The pause menu, the wave list and the wave panel each pause by a command; a speed click
    // queued behind it must not run the paused game.
    const std::vector<std::pair<const char*, void (*)()>> openers = {
        {"pause menu", [] { ZORVAT_UI::UIMainControl::PauseGame(); }},
        {"wave list", [] { ZORVAT_UI::UIWaveDisplay::Show(); }},
        {"wave panel", [] { ZORVAT_UI::UIWaveInfo::Show(); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        BootInterface();
        open();
        UIHUD::instance->OnFFButton();
        Frames(2);
        EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Pause);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
        TearDown();
    }
}

}  // namespace
