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

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An X server of the test's own, or none (the dummy driver then).
struct OwnXvfb {
    pid_t pid = -1;
    std::string display;
    OwnXvfb() {
        const int n = 300 + static_cast<int>(getpid() % 600);
        display = ":" + std::to_string(n);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::vector<std::string> args = {"Xvfb",        display,     "-screen", "0",
                                         "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            pid = -1;
            return;
        }
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) usleep(50000);
        if (!fs::exists(socket)) Stop();
    }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~OwnXvfb() { Stop(); }
};

// Steps the test takes, one at a time, between the window's frames.
class Script {
  public:
    using Step = std::function<bool()>;  // true: done, go on with the next
    void Then(Step s) { steps_.push_back(std::move(s)); }
    bool Frame() {
        ++frames_;
        // A step that waits 20 s of frames for what never comes fails the test.
        if (++stepFrames_ > kMaxStepFrames) {
            ADD_FAILURE() << "the script is stuck at step " << done_ + 1;
            return false;
        }
        if (steps_.empty()) return false;
        if (steps_.front()()) {
            steps_.pop_front();
            ++done_;
            stepFrames_ = 0;
            if (getenv("ZORVAT_TEST_TRACE"))
                fprintf(stderr, "step %d at frame %d\n", done_, frames_);
        }
        return true;
    }
    bool Finished() const { return steps_.empty(); }

  private:
    static constexpr int kMaxStepFrames = 60 * 20;
    std::deque<Step> steps_;
    int frames_ = 0, stepFrames_ = 0, done_ = 0;
};

engine::GameObject* W(const std::string& name) {
    for (auto* c : engine::ui::Canvas::all)
        if (auto* g = engine::ui::Find(c->gameObject(), name)) return g;
    return nullptr;
}
engine::GameObject* W(const std::string& parent, const std::string& name) {
    return engine::ui::Find(W(parent), name);
}
std::string Read(engine::GameObject* g) {
    if (auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr) return t->PlainText();
    return engine::ui::ReadText(g);
}
void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

class FrontEndWindowTest : public ::testing::Test {
  protected:
    fs::path data;
    Script script;
    glm::vec2 pressAt{0.f};

    void SetUp() override {
        data = fs::temp_directory_path() / ("zorvat-frontend-" + std::to_string(getpid()));
        fs::remove_all(data);
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        Zorvat::ZorLeaderBoard::ResetState();
        Zorvat::AchievementManager::ResetState();
        ZORVAT_UI::UIM_Play2::ResetChoices();
    }
    void TearDown() override {
        Zorvat::windowFrameHook = nullptr;
        engine::Engine::Reset();
        engine::Store::UseMemory();
        fs::remove_all(data);
    }

    // Waits until `ready`, then clicks the widget: pointer down on one frame, up on the next.
    void Click(const std::string& parent, const std::string& name) {
        Then([this, parent, name] {
            engine::GameObject* g = parent.empty() ? W(name) : W(parent, name);
            if (!g || !engine::ui::IsShown(g)) return false;
            const float s = engine::ui::Canvas::all.front()->Scale();
            pressAt = engine::ui::RectOf(g)->worldRect.centre() * s;
            Push(TestEvents::Motion(pressAt));
            Push(TestEvents::Button(SDL_MOUSEBUTTONDOWN, pressAt));
            return true;
        });
        Then([this] {
            Push(TestEvents::Button(SDL_MOUSEBUTTONUP, pressAt));
            return true;
        });
        Frames(18);  // the fades
    }
    void Then(Script::Step s) { script.Then(std::move(s)); }
    void Frames(int n) {
        auto left = std::make_shared<int>(n);
        Then([left] { return --*left <= 0; });
    }
    void WaitFor(std::function<bool()> ready) { Then(std::move(ready)); }
    void WaitScene(const std::string& scene) {
        WaitFor([scene] { return engine::SceneManager::ActiveSceneName() == scene; });
        Frames(20);
    }
    void Check(std::function<void()> f) {
        Then([f] {
            f();
            return true;
        });
    }
};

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
    WaitFor([] { return engine::ui::IsShown(W("NameInput")); });
    Frames(20);
    Then([] {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ada");
        Push(e);
        return true;
    });
    Frames(2);
    Click("NameInput", "ConfirmButton");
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
