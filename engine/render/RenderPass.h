// One rendered frame: clears to the main camera's background, draws every active Drawable in
// order, presents. This is what the window's Engine::render runs.
#pragma once
#include <vector>

namespace engine {

class Renderer;
class Drawable;

// What the last frame's drawing cost, in microseconds of wall time: the interface's drawables,
// and the rest (the world, the kept layer and presenting the frame).
struct DrawTimes {
    double interfaceUs = 0, drawUs = 0;
};

class RenderPass {
  public:
    using Times = DrawTimes;

    static void Render(Renderer& r);
    static const Times& LastTimes() { return last_; }
    // The active, enabled Drawables in drawing order.
    static std::vector<Drawable*> Collect();

  private:
    static inline Times last_;
};

}  // namespace engine
