// The two ways the game runs: in a window (SDL video, the SDL renderer, real time) or headless
// (no window, exactly 1/60 s per frame). The scene to show is loaded by the caller first.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class SdlRenderer;
}

namespace Zorvat {

// Frames at a steady rate. Where the renderer waits for the display's refresh and the first
// frames show that it really does (a virtual display or some drivers accept vsync and ignore
// it), the display paces them. Otherwise each frame waits for its own deadline, one period after
// the last one, so that short sleeps and long frames even out; a frame late by more than a
// period starts afresh.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(bool vsync = false) : vsync_(vsync) {}
    void Wait(double fps);

  private:
    static constexpr int kTrialFrames = 30;
    bool vsync_;
    int trial_ = 0;
    Clock::time_point trialStart_ = Clock::now();
    Clock::time_point next_ = Clock::now();
};

// One open window: SDL video, the renderer, and the engine's input and render hooks pointed at
// them for as long as it lives (the window game, bot and replay matches, window scenarios).
class WindowSession {
  public:
    WindowSession();
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // False with `error` when video or the window cannot start.
    bool Open(const std::string& title, int width, int height, std::string* error);
    // Waits out the rest of the frame, so frames come `fps` a second (or as the display's
    // refresh paces them); nothing with --no-vsync.
    void Pace(double fps);
    // Called after each frame: after the first one, which is on screen by then, it opens the
    // run's late sound device (engine/audio/LateAudio), so that the first picture does not wait
    // for the sound system.
    void FrameShown();
    // The frame shown, as PNG; false with `error` when it cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error);
    // The SDL window, once open.
    SDL_Window* window() const;

  private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    bool video_ = false;
    bool shown_ = false;  // a frame has been shown
    FramePacer pacer_;
};

struct WindowOptions {
    std::string title = "Zorvat";
    int width = 1280;
    int height = 720;
    int frames = 0;              // above 0: stop after this many frames
    std::string screenshotPath;  // with `frames`: save the last frame there as PNG
    bool fixedFrames = false;    // every frame 1/60 s of game time, as headless (replays)
    // The player's window: its size, position and fullscreen kept in the store across runs
    // (screenshots keep the size they ask for).
    bool keepPlacement = false;
};

// Called after every frame of RunWindow (end-to-end tests drive the game through it); false
// closes the window.
inline std::function<bool()> windowFrameHook;

// Runs until the window closes (or `frames` frames). Returns 0, or 1 with a message on stderr
// when the window or the screenshot fails.
int RunWindow(const WindowOptions& options);
// Steps `frames` headless frames. Returns 0, or 2 when `frames` is not above 0.
int RunHeadless(int frames);

}  // namespace Zorvat
