// The two ways the game runs: in a window (SDL video, the SDL renderer, real time) or headless
// (no window, exactly 1/60 s per frame). The scene to show is loaded by the caller first.
#pragma once
#include <string>

namespace Zorvat {

struct WindowOptions {
    std::string title = "Zorvat";
    int width = 1280;
    int height = 720;
    int frames = 0;              // above 0: stop after this many frames
    std::string screenshotPath;  // with `frames`: save the last frame there as PNG
    bool fixedFrames = false;    // every frame 1/60 s of game time, as headless (replays)
};

// Runs until the window closes (or `frames` frames). Returns 0, or 1 with a message on stderr
// when the window or the screenshot fails.
int RunWindow(const WindowOptions& options);
// Steps `frames` headless frames. Returns 0, or 2 when `frames` is not above 0.
int RunHeadless(int frames);

}  // namespace Zorvat
