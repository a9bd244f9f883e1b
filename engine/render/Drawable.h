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
    uint64_t serial() const { return serial_; }

  private:
    uint64_t serial_;
    static inline uint64_t nextSerial_ = 0;
};

}  // namespace engine
