// One rendered frame: clears to the main camera's background, draws every active Drawable in
// order, presents. This is what the window's Engine::render runs.
#pragma once
#include <vector>

namespace engine {

class Renderer;
class Drawable;

class RenderPass {
  public:
    static void Render(Renderer& r);
    // The active, enabled Drawables in drawing order.
    static std::vector<Drawable*> Collect();
};

}  // namespace engine
