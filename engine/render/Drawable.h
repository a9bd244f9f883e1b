// A component that draws itself each frame through the main camera. Lower `order` draws first
// (further back); equal orders draw in creation order.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Renderer;
class Camera;

class Drawable : public Component {
  public:
    Drawable() : serial_(nextSerial_++) {}

    virtual void Draw(Renderer& r, const Camera& cam) = 0;

    int order = 0;
    // Draws the same picture for the same camera and screen size (the map's ground, path and
    // trees). The first drawables of a frame that all say so are drawn once into a kept picture
    // and only drawn again when the camera, the screen size or their contents change.
    bool sameForCamera = false;
    // Bumped when such a drawable's picture changes for a reason other than the camera.
    uint64_t pictureVersion = 0;
    // Part of the interface rather than the world: timed as the interface's drawing.
    bool interfaceLayer = false;
    uint64_t serial() const { return serial_; }

  private:
    uint64_t serial_;
    static inline uint64_t nextSerial_ = 0;
};

}  // namespace engine
