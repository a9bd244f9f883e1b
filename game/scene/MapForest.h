// Decorative trees scattered over a map, away from its path and platforms. Placement comes from
// the map's decor seed, so a map always looks the same. The trees are placed at their first
// draw: headless runs, which draw nothing, never place them.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/Drawable.h"
#include "game/map/MapData.h"

namespace Zorvat {

class MapForest : public engine::Drawable {
  public:
    static constexpr int kOrder = -900;  // over the map, under units

    struct Tree {
        glm::vec3 base{0.f};
        float radius = 1.f;
        float shade = 1.f;  // brightness of this tree's foliage
    };

    explicit MapForest(const MapData& map);

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
    const std::vector<Tree>& trees() {
        Place();
        return trees_;
    }

    // Where trees may not stand: on or beside the path, on or beside a platform.
    static bool Blocked(const MapData& map, const glm::vec3& p, float radius);

  private:
    void Place();

    std::optional<MapData> unplaced_;  // the map, until the trees are placed
    std::vector<Tree> trees_;
    engine::Color foliage_;
    std::vector<size_t> order_;  // far to near, rebuilt each frame
};

}  // namespace Zorvat
