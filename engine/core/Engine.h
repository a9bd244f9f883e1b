// The frame loop: input, Update, routines, fixed steps, late work, render. Headless runs step
// exactly 1/60 s of real time per frame, so the same seed gives the same match.
#pragma once
#include <functional>
#include <vector>

namespace engine {

class Engine {
  public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    static constexpr double kMaxFrame = 1.0 / 3.0;  // longest frame a slow machine may take

    // Back-end hooks: the window fills input and draws; headless leaves them empty.
    static inline std::function<void()> pollInput;
    static inline std::function<void()> render;
    // Called at the very end of every frame (the frame log).
    static inline std::function<void()> frameDone;

    // One frame of `realSeconds` real time.
    static void Step(double realSeconds);
    static void StepHeadless(int frames = 1);
    // Advances whole frames until `gameSeconds` of game time have passed (at least one frame
    // unless the time scale is 0, in which case exactly one frame is stepped).
    static void AdvanceGameSeconds(double gameSeconds);
    static bool InFrame() { return inFrame_; }
    // Runs `f` once the current frame is over (at once outside a frame): for what must not run
    // inside one, such as a reset of the whole engine to start a match from a menu.
    static void AfterFrame(std::function<void()> f);
    // Wall microseconds of the last frame: its simulation (everything before drawing) and its
    // drawing (the render hook, presenting included).
    static double LastSimMicros() { return simMicros_; }
    static double LastRenderMicros() { return renderMicros_; }

    // Destroys every scene, routine and timer: a clean slate for the next test or run.
    static void Reset();

  private:
    static inline double accumulator_ = 0.0;
    static inline bool inFrame_ = false;
    static inline std::vector<std::function<void()>> afterFrame_;
    static inline double simMicros_ = 0.0, renderMicros_ = 0.0;
};

}  // namespace engine
