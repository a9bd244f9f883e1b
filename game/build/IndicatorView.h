// How a selection marker draws: a tile marker is a bright ring with a faint fill at its tile;
// a range circle is a thin ring with a faint disc. Sizes come from the object's scale.
#pragma once
#include "engine/render/Drawable.h"

namespace Zorvat {

class IndicatorView : public engine::Drawable {
  public:
    enum class Kind { Tile, Range };
    Kind kind = Kind::Tile;
    static constexpr int kTileOrder = -850;  // on the ground, under the towers (-803 to -3)
    static constexpr int kRangeOrder = 50;   // over the units, under the interface

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
};

}  // namespace Zorvat
