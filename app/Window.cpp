/*
 * Drives the engine frame by frame, either inside an SDL window or headless. RunWindow opens a
 * WindowSession, which points the engine's static input and render hooks at its renderer, then
 * loops: measure the frame time, step the engine, let the session open late sound, run the frame
 * hook and wait in the FramePacer. The render hook holds a bare renderer pointer, so the session
 * clears the hooks before it frees the renderer. The player's window size, place and fullscreen
 * state are read from the store after opening, and size and place are written back before closing.
 */
#include "app/Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrameOverlay.h"
#include "engine/audio/LateAudio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/ui/kit/DisplaySettings.h"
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

using ZORVAT_UI::DisplaySettings;

// The size and place the player left the window at, when they fit a display.
void RestorePlacement(SDL_Window* w) {
    auto& store = engine::Store::Get();
    const int width = store.GetInt(DisplaySettings::kWindowW, 0);
    const int height = store.GetInt(DisplaySettings::kWindowH, 0);
    // A store with no size yet gives 0 by 0, which fails this test, so the window stays at the
    // size it was opened with.
    if (width >= 640 && height >= 400 && width <= 16384 && height <= 16384)
        SDL_SetWindowSize(w, width, height);
    // The keys are looked up first because 0 and negative coordinates are real places on a desktop
    // with several displays, so no default value could mean "unset".
    if (store.HasKey(DisplaySettings::kWindowX) && store.HasKey(DisplaySettings::kWindowY)) {
        const int x = store.GetInt(DisplaySettings::kWindowX, 0);
        const int y = store.GetInt(DisplaySettings::kWindowY, 0);
        SDL_Rect bounds;
        // The top left corner must lie on a display that is connected now, right and bottom edges
        // excluded: with one display 1920 wide at 0, x 1919 is taken, while x 1920 leaves the
        // window where it is.
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d)
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
                x < bounds.x + bounds.w && y < bounds.y + bounds.h) {
                SDL_SetWindowPosition(w, x, y);
                break;
            }
    }
    if (DisplaySettings::Fullscreen()) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void KeepPlacement(SDL_Window* w) {
    // A fullscreen window has the display's size; storing that would lose the windowed size to
    // come back to.
    if (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    auto& store = engine::Store::Get();
    store.SetInt(DisplaySettings::kWindowX, x);
    store.SetInt(DisplaySettings::kWindowY, y);
    store.SetInt(DisplaySettings::kWindowW, width);
    store.SetInt(DisplaySettings::kWindowH, height);
}

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

void FramePacer::Wait(double fps) {
    // fps must be above 0; RunWindow passes 60 when no target rate is set.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    // The first 30 calls return without sleeping and time the display. At 60 fps they should span
    // 500 ms: 450 ms or more leaves the pacing to vsync, less turns vsync_ off, and the deadlines
    // below take over from the last trial frame.
    if (vsync_ && trial_ < kTrialFrames) {
        if (++trial_ == kTrialFrames) vsync_ = now - trialStart_ >= kTrialFrames * period * 9 / 10;
        next_ = now;
        return;
    }
    if (vsync_) return;
    next_ += period;
    // At 60 fps a deadline missed by 10 ms is kept: no sleep now, and the next one falls 6.7 ms
    // from now, which wins the time back. Missed by 20 ms, it is dropped for one a full period
    // away.
    if (next_ < now - period || next_ > now + 2 * period) next_ = now + period;
    if (next_ > now) std::this_thread::sleep_until(next_);
}

WindowSession::WindowSession() = default;

WindowSession::~WindowSession() {
    // A session that never got a renderer has not set the hooks, so it leaves them alone.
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
    // Set before the renderer is tried, so that the destructor shuts video down even when Create
    // fails.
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
    engine::Engine::render = [r = renderer_.get()] {
        App::FrameOverlay::Install();
        engine::RenderPass::Render(*r);
    };
    // A new pacer restarts the trial clock here, so the time between constructing the session and
    // opening it does not count.
    pacer_ = FramePacer(renderer_->vsync());
    return true;
}

void WindowSession::Pace(double fps) {
    // Measurements (--no-vsync) run unpaced.
    if (engine::SdlRenderer::useVsync) pacer_.Wait(fps);
}

void WindowSession::FrameShown() {
    if (shown_) return;
    shown_ = true;
    engine::LateAudio::OpenInstalled();
}

SDL_Window* WindowSession::window() const {
    return renderer_ ? renderer_->window() : nullptr;
}

bool WindowSession::SaveScreenshot(const std::string& path, std::string* error) {
    if (renderer_ && renderer_->SaveScreenshot(path)) return true;
    if (error) *error = SDL_GetError();
    return false;
}

int RunWindow(const WindowOptions& options) {
    // A screenshot run steps fixed frames, so the same build gives the same picture.
    const bool shooting = !options.screenshotPath.empty();
    // Only a screenshot run saves a frame: the player's window draws straight into the window.
    engine::SdlRenderer::keepFrames = shooting;
    WindowSession window;
    std::string error;
    if (!window.Open(options.title, options.width, options.height, &error)) {
        std::fprintf(stderr, "zorvat: %s\n", error.c_str());
        return 1;
    }
    SDL_Window* sdlWindow = window.window();
    if (options.keepPlacement) {
        RestorePlacement(sdlWindow);
        // The hook keeps this window's pointer, so it is emptied after the loop, before the
        // session destroys the window.
        DisplaySettings::applyFullscreen = [sdlWindow](bool on) {
            SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        };
    }
    int frame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine::Input::quitRequested) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const double dt = shooting || options.fixedFrames ? engine::Engine::kHeadlessFrame
                                                          : Seconds(start - last);
        last = start;
        engine::Engine::Step(dt);
        // Frames are counted only under a limit. The last one leaves at once, without the frame
        // hook or the pacing.
        if (options.frames > 0 && ++frame >= options.frames) break;
        window.FrameShown();
        if (windowFrameHook && !windowFrameHook()) break;
        // F11 switches fullscreen, as the settings do.
        if (options.keepPlacement && engine::Input::GetKeyDown(SDLK_F11))
            DisplaySettings::SetFullscreen(!DisplaySettings::Fullscreen());
        if (!shooting)
            window.Pace(engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 60);
    }
    if (options.keepPlacement) {
        KeepPlacement(sdlWindow);
        DisplaySettings::applyFullscreen = nullptr;
    }
    if (!shooting) return 0;
    // Without a frame limit both numbers are 0, and the picture is the last frame before the
    // window closed.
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
