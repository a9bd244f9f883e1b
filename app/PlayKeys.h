// Desktop controls of a match until the in-match interface exists: a click selects a build
// tile or a tower, keys 1 to 9 build the basic towers on the selected tiles, Space calls the
// next wave, P pauses and resumes. Selected tiles are outlined.
#pragma once
#include "engine/render/Drawable.h"

namespace Zorvat::App {

class PlayKeys : public engine::Drawable {
  public:
    PlayKeys() { order = 100; }
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
};

}  // namespace Zorvat::App
