// The whole front end in a real window under Xvfb (SDL's dummy driver when Xvfb is missing),
// driven by SDL events only, through the program's own start: `zorvat` with no match options
// on an empty data folder. A new player enters a name, sets up Express on Ice at Hard with
// Chaos, plays a wave, quits to the menu through the pause menu, resumes, finishes the match
// (a cheat ends it), finds the score and the achievement toast, and visits the achievement and
// extras screens.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "app/FrameOverlay.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/SdlEvents.h"
#include "tests/app/FrontEndScript.h"

namespace {
using namespace front_end_script;
using FrontEndWindowTest = ScriptedFrontEnd;

TEST_F(FrontEndWindowTest, ANewPlayerSetsUpPlaysResumesAndFindsTheirRecords) {
#if defined(__SANITIZE_ADDRESS__)
    // The script waits a bounded number of frames for each screen; the sanitizer build runs too
    // slowly for those bounds. The normal build runs it; the headless menu tests run everywhere.
    GTEST_SKIP() << "timed window script: run in the normal build";
#endif
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build keeps to the dummy driver: the X11 video back end's system libraries
    // (D-Bus, the GL driver) keep allocations to the end of the process.
    struct {
        pid_t pid = -1;
        std::string display;
    } x;
#else
    OwnXvfb x;
#endif
    if (x.pid > 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // The name prompt of the first launch.
    EnterName("Ada");
    Check([] { EXPECT_EQ(Zorvat::ZorLeaderBoard::playerName, "Ada"); });

    // Express on Ice at Hard with Chaos.
    Click("Play1Panel", "ExpressButton");
    Click("Play1Panel", "PrevMapButton");
    Check([] { EXPECT_EQ(Read(W("Play1Panel", "MapName")), "Ice"); });
    Click("Play1Panel", "NextButton");
    Click("Play2Panel", "DiffButton2");
    Click("Play2Panel", "ChaosButton");
    Click("Play2Panel", "StartButton");
    WaitScene("Zorvat_level_5");

    // F7 shows the frame-time overlay in a match started from the menu (the match start resets
    // the engine, the overlay's object with it); F7 again hides it.
    auto pressF7 = [this] {
        Then([] {
            Push(TestEvents::Key(SDL_KEYDOWN, SDLK_F7));
            return true;
        });
        Then([] {
            Push(TestEvents::Key(SDL_KEYUP, SDLK_F7));
            return true;
        });
        Frames(2);
    };
    auto overlayShown = [] {
        const auto found = engine::FindObjectsOfType<Zorvat::App::FrameOverlay>();
        return found.size() == 1 && found[0]->enabled() && Zorvat::App::FrameOverlay::shown;
    };
    pressF7();
    Check([overlayShown] { EXPECT_TRUE(overlayShown()); });
    pressF7();
    Check([overlayShown] { EXPECT_FALSE(overlayShown()); });

    // One wave, its creeps struck down by a cheat as they come.
    Click("", "SpawnButton");
    WaitFor([] {
        for (const auto& ref : Zorvat::SpawnManager::allCreepList)
            if (auto* c = ref.Get(); c && !c->dead) c->ApplyDamage(1e9f, 0, "test", nullptr);
        return Zorvat::ZorSave::IsSaveExist();
    });
    Frames(10);

    // Back to the menu through the pause menu: the save stays and shows.
    Click("", "PauseButton");
    Click("PauseMenu", "MenuButton");
    Click("PauseMenu", "ConfirmButton");
    WaitScene("Zorvat_MainMenu");
    Check([] {
        ASSERT_TRUE(engine::ui::IsShown(W("PlayResumePanel")));
        EXPECT_EQ(Read(W("PlayResumePanel", "MapName")), "Ice");
        const std::string detail = Read(W("PlayResumePanel", "MapDetail"));
        EXPECT_NE(detail.find("Game Mode:  Express"), std::string::npos) << detail;
        EXPECT_NE(detail.find("Difficulty: Hard"), std::string::npos) << detail;
        EXPECT_NE(detail.find("Wave Cleared: 1"), std::string::npos) << detail;
    });

    // Resume, then end the match as won (a cheat: the last wave is reached).
    Click("PlayResumePanel", "LoadButton");
    WaitScene("Zorvat_level_5");
    Check([] {
        EXPECT_TRUE(Zorvat::ZorMode::chaosMode);
        Zorvat::SpawnManager::instance->currentWaveID = 29;
        Tessik::GameControl::GameWon();
    });
    WaitFor([] {
        engine::GameObject* t = W("AchievementToasts", "Toast0");
        return t && engine::ui::IsShown(t);
    });
    Check([] { EXPECT_FALSE(Read(W("Toast0", "Text")).empty()); });
    WaitFor([] { return engine::ui::IsShown(W("GameOverMenu", "MenuButton")); });
    Frames(20);
    Click("GameOverMenu", "MenuButton");
    WaitScene("Zorvat_MainMenu");

    // The score in the personal Express list.
    Click("MainMenu", "ScoresButton");
    Click("ScorePanel", "ExpressButton");
    Check([] {
        EXPECT_EQ(Read(W("ScorePanel", "Title")), "Personal High Score - Express Mode");
        EXPECT_EQ(Read(W("item", "TextName")), "Ada");
        EXPECT_EQ(Read(W("item", "TextMap")), "Ice");
        EXPECT_EQ(Read(W("item", "TextDiff")), "Hard");
    });

    // The achievement and extras screens, and back.
    Click("MainMenu", "AchievementsButton");
    WaitScene("Zorvat_Achievements");
    Click("AchievementsMenu", "BasicButton");
    Check([] { EXPECT_TRUE(engine::ui::IsShown(W("BasicAchievementsPanel"))); });
    Click("AchievementsMenu", "BackButton");
    WaitScene("Zorvat_MainMenu");
    Click("MainMenu", "ExtrasButton");
    WaitScene("Zorvat_ExtrasMenu");
    Click("ExtrasMenu", "CreditsButton");
    Check([] { EXPECT_TRUE(engine::ui::IsShown(W("CreditsPanel"))); });
    Click("ExtrasMenu", "BackButton");
    WaitScene("Zorvat_MainMenu");

    Zorvat::windowFrameHook = [this] { return script.Frame(); };
    const char* argv[] = {"zorvat", "--data-dir", data.c_str(), "--offline", "--no-tutorials"};
    int status = -1;
    auto options = Zorvat::App::ParseOptions(5, const_cast<char**>(argv), status);
    ASSERT_TRUE(options);
    EXPECT_EQ(Zorvat::App::Run(*options), 0);
    EXPECT_TRUE(script.Finished());
    // What was kept on disk for the next run: the name, the window's place.
    EXPECT_TRUE(fs::exists(data / "store.db"));
}

}  // namespace
