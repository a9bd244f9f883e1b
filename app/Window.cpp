#include "app/Window.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/time/Time.h"
#include "game/waves/CreepSpriteManager.h"

namespace Zorvat {
namespace {
// Leaves the engine's hooks empty again whichever way the run ends.
struct HookGuard {
    ~HookGuard() {
        engine::Engine::pollInput = nullptr;
        engine::Engine::render = nullptr;
        engine::Renderer::SetCurrent(nullptr);
    }
};

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

int RunWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zorvat: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    auto renderer =
        engine::SdlRenderer::Create(options.title, options.width, options.height, &error);
    if (!renderer) {
        std::fprintf(stderr, "zorvat: %s\n", error.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    int status = 0;
    {
        HookGuard guard;
        engine::Renderer::SetCurrent(renderer.get());
        Zorvat::_CreepSpriteManager::drawSprites = true;
        engine::Engine::pollInput = [] { engine::Input::PumpSdlEvents(); };
        engine::Engine::render = [r = renderer.get()] { engine::RenderPass::Render(*r); };

        // A screenshot run steps fixed frames, so the same build gives the same picture.
        const bool shooting = !options.screenshotPath.empty();
        int frame = 0;
        Uint64 last = SDL_GetPerformanceCounter();
        while (!engine::Input::quitRequested) {
            const Uint64 start = SDL_GetPerformanceCounter();
            const double dt = shooting || options.fixedFrames ? engine::Engine::kHeadlessFrame
                                                              : Seconds(start - last);
            last = start;
            engine::Engine::Step(dt);
            if (options.frames > 0 && ++frame >= options.frames) break;
            if (!shooting && engine::Time::targetFrameRate > 0) {
                const double spare = 1.0 / engine::Time::targetFrameRate -
                                     Seconds(SDL_GetPerformanceCounter() - start);
                if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
        }
        if (shooting) {
            if (frame < options.frames) {
                std::fprintf(stderr, "zorvat: the window closed before frame %d\n", options.frames);
                status = 1;
            } else if (!renderer->SaveScreenshot(options.screenshotPath)) {
                std::fprintf(stderr, "zorvat: cannot write the screenshot %s: %s\n",
                             options.screenshotPath.c_str(), SDL_GetError());
                status = 1;
            }
        }
    }
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

int RunHeadless(int frames) {
    if (frames <= 0) {
        std::fprintf(stderr, "zorvat: headless runs need --frames N with N above 0\n");
        return 2;
    }
    HookGuard guard;
    engine::Engine::StepHeadless(frames);
    return 0;
}

}  // namespace Zorvat
