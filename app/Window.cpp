#include "app/Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrameOverlay.h"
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

void FramePacer::Wait(double fps) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    if (vsync_ && trial_ < kTrialFrames) {
        if (++trial_ == kTrialFrames) vsync_ = now - trialStart_ >= kTrialFrames * period * 9 / 10;
        next_ = now;
        return;
    }
    if (vsync_) return;
    next_ += period;
    if (next_ < now - period || next_ > now + 2 * period) next_ = now + period;
    if (next_ > now) std::this_thread::sleep_until(next_);
}

WindowSession::WindowSession() = default;

WindowSession::~WindowSession() {
    if (renderer_) {
        engine::Engine::pollInput = nullptr;
        engine::Engine::render = nullptr;
        engine::Renderer::SetCurrent(nullptr);
    }
    renderer_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowSession::Open(const std::string& title, int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    video_ = true;
    std::string why;
    renderer_ = engine::SdlRenderer::Create(title, width, height, &why);
    if (!renderer_) {
        if (error) *error = why;
        return false;
    }
    engine::Renderer::SetCurrent(renderer_.get());
    // The creep sprites are drawn by code at each match's first frame, for the window only.
    Zorvat::_CreepSpriteManager::drawSprites = true;
    engine::Engine::pollInput = [] { engine::Input::PumpSdlEvents(); };
    engine::Engine::render = [r = renderer_.get()] { engine::RenderPass::Render(*r); };
    pacer_ = FramePacer(renderer_->vsync());
    App::FrameOverlay::Install();
    return true;
}

void WindowSession::Pace(double fps) {
    // Measurements (--no-vsync) run unpaced.
    if (engine::SdlRenderer::useVsync) pacer_.Wait(fps);
}

bool WindowSession::SaveScreenshot(const std::string& path, std::string* error) {
    if (renderer_ && renderer_->SaveScreenshot(path)) return true;
    if (error) *error = SDL_GetError();
    return false;
}

int RunWindow(const WindowOptions& options) {
    WindowSession window;
    std::string error;
    if (!window.Open(options.title, options.width, options.height, &error)) {
        std::fprintf(stderr, "zorvat: %s\n", error.c_str());
        return 1;
    }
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
        if (!shooting)
            window.Pace(engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 60);
    }
    if (!shooting) return 0;
    if (frame < options.frames) {
        std::fprintf(stderr, "zorvat: the window closed before frame %d\n", options.frames);
        return 1;
    }
    if (!window.SaveScreenshot(options.screenshotPath, &error)) {
        std::fprintf(stderr, "zorvat: cannot write the screenshot %s: %s\n",
                     options.screenshotPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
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
