// Draws a map's ground, its looping path as a wide band, and the build platforms with their
// tile grid, in the map's theme colours.
#pragma once
#include "engine/render/Drawable.h"
#include "game/map/MapData.h"

namespace Zorvat {

class MapView : public engine::Drawable {
  public:
    static constexpr int kOrder = -1000;  // the map lies under everything

    explicit MapView(MapData map) : map_(std::move(map)) {
        order = kOrder;
        sameForCamera = true;  // drawn again only when the camera moves
    }

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
    const MapData& map() const { return map_; }

  private:
    MapData map_;
};

}  // namespace Zorvat
