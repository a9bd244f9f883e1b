// The frame-time overlay of the window (F7 shows and hides it; F1-F6 are the summon keys): a graph
// of the last five seconds of frames, each bar split into simulation, interface drawing and the
// rest of the drawing, under lines at 60 and 30 frames a second; beside it the frame rate, the
// median and worst frame of the graph, the creeps, towers, shots and effects in play and the
// draw calls of the last frame. With vsync the drawing includes the wait for the display.
#pragma once
#include <array>
#include <string>

#include "engine/render/Drawable.h"

namespace Zorvat::App {

class FrameOverlay : public engine::Drawable {
  public:
    static constexpr int kOrder = 2000;  // over the interface
    static constexpr size_t kFrames = 300;

    FrameOverlay() {
        order = kOrder;
        interfaceLayer = true;
    }
    ~FrameOverlay() override;
    // Creates it on the persistent scene unless there is one already. A match start resets the
    // engine and its persistent scene too, so the window calls this before every frame it draws.
    static FrameOverlay* Install();

    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // Shown or hidden as the player last left it, across matches and the menus.
    static inline bool shown = false;

  private:
    struct Sample {
        float sim = 0, ui = 0, draw = 0;  // milliseconds
        float interval = 0;               // since the frame before, milliseconds
    };
    void Summarise();

    std::array<Sample, kFrames> samples_{};
    size_t next_ = 0, count_ = 0;
    double lastRealtime_ = -1;
    double summaryAt_ = -1;
    std::string rateLine_, countLine_;
    static inline FrameOverlay* instance_ = nullptr;
};

}  // namespace Zorvat::App
