// Scenarios in the window: the script's frames shown as they run, at 60 frames a second, in the
// window session the game's own window matches use.
#include <SDL2/SDL.h>

#include "app/Window.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Zorvat::App {

int RunScenarioWindow(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto text = ReadScript(path, err);
    if (!text) return 2;
    // The whole script is checked before the window opens.
    const auto script = CheckScript(*text, path, true, err);
    if (!script) return 2;

    WindowSession window;
    std::string error;
    if (!window.Open("Zorvat: " + path, 1280, 720, &error)) {
        err << "zorvat: " << error << "\n";
        return 1;
    }
    Scenario::MatchDriver driver;
    driver.withInterface = true;
    // Frames of exactly 1/60 s, as headless, so the window shows the same match.
    driver.stepFrame = [&window] {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        window.FrameShown();
        if (engine::Input::quitRequested)
            throw Scenario::StepFailed("the window was closed before the script ended");
        window.Pace(60.0);
    };
    driver.screenshot = [&window](const std::string& file, std::string* why) {
        return window.SaveScreenshot(file, why);
    };
    return RunChecked(*script, path, out, err, driver);
}

}  // namespace Zorvat::App
