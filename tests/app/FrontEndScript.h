// The front end in a real window, driven through the program's own start by a script of steps
// between frames: SDL events only (clicks on the widgets by name, typed text), each step
// waiting a bounded number of frames for what it needs. Under an X server of the test's own
// (Xvfb), or SDL's dummy driver when there is none.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/MatchReset.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "tests/SdlEvents.h"

extern char** environ;

namespace front_end_script {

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
        if (++stepFrames_ > maxStepFrames) {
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
    int maxStepFrames = kMaxStepFrames;

  private:
    static constexpr int kMaxStepFrames = 60 * 20;
    std::deque<Step> steps_;
    int frames_ = 0, stepFrames_ = 0, done_ = 0;
};

inline engine::GameObject* W(const std::string& name) {
    for (auto* c : engine::ui::Canvas::all)
        if (auto* g = engine::ui::Find(c->gameObject(), name)) return g;
    return nullptr;
}
inline engine::GameObject* W(const std::string& parent, const std::string& name) {
    return engine::ui::Find(W(parent), name);
}
inline std::string Read(engine::GameObject* g) {
    if (auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr) return t->PlainText();
    return engine::ui::ReadText(g);
}
inline void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

class ScriptedFrontEnd : public ::testing::Test {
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
    // The first launch's name prompt: the name typed and confirmed.
    void EnterName(const char* name) {
        WaitFor([] { return engine::ui::IsShown(W("NameInput")); });
        Frames(20);
        Then([name] {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::snprintf(e.text.text, sizeof e.text.text, "%s", name);
            Push(e);
            return true;
        });
        Frames(2);
        Click("NameInput", "ConfirmButton");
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

}  // namespace front_end_script
