// Scenarios in the window: the script's frames shown as they run, at 60 frames a second.
#include <SDL2/SDL.h>

#include "app/scenario/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace Zorvat::App {
namespace {
// Leaves the engine's hooks empty again whichever way the run ends.
struct Hooks {
    explicit Hooks(engine::SdlRenderer* r) {
        engine::Renderer::SetCurrent(r);
        engine::Engine::pollInput = [] { engine::Input::PumpSdlEvents(); };
        engine::Engine::render = [r] { engine::RenderPass::Render(*r); };
    }
    ~Hooks() {
        engine::Engine::pollInput = nullptr;
        engine::Engine::render = nullptr;
        engine::Renderer::SetCurrent(nullptr);
    }
};

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

int RunScenarioWindow(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto text = ReadScript(path, err);
    if (!text) return 2;
    // The whole script is checked before the window opens.
    const auto script = CheckScript(*text, path, true, err);
    if (!script) return 2;

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err << "zorvat: cannot start video: " << SDL_GetError() << "\n";
        return 1;
    }
    std::string error;
    auto renderer = engine::SdlRenderer::Create("Zorvat: " + path, 1280, 720, &error);
    if (!renderer) {
        err << "zorvat: " << error << "\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    int status;
    {
        Hooks hooks(renderer.get());
        Scenario::MatchDriver driver;
        driver.withInterface = true;
        // Frames of exactly 1/60 s, as headless, so the window shows the same match.
        driver.stepFrame = [] {
            const Uint64 start = SDL_GetPerformanceCounter();
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            if (engine::Input::quitRequested)
                throw Scenario::StepFailed("the window was closed before the script ended");
            const double spare = 1.0 / 60.0 - Seconds(SDL_GetPerformanceCounter() - start);
            if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        };
        driver.screenshot = [r = renderer.get()](const std::string& file, std::string* why) {
            if (r->SaveScreenshot(file)) return true;
            *why = SDL_GetError();
            return false;
        };
        status = RunChecked(*script, path, out, err, driver);
    }
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

}  // namespace Zorvat::App
