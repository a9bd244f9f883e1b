// How much of a map's lap a build tile sees: the metres of the loop (the part creeps walk again
// and again, not the way in) within a tower's range of a point. The bot places towers by it and
// `--dump coverage` reports it per map.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "game/map/MapData.h"

namespace Zorvat {

class MapCoverage {
  public:
    static constexpr float kStep = 0.5f;  // metres between two samples of the loop
    // The tower ranges the report uses, in game units.
    static constexpr float kRanges[] = {700.f, 900.f, 1150.f, 1500.f};

    explicit MapCoverage(const MapData& map);
    // Metres of the loop within `range` world units of `point`.
    float Within(const glm::vec3& point, float range) const;

    struct Figures {
        float range = 0;           // game units
        float best = 0, mean = 0;  // metres, over every build tile
    };
    // The best and mean coverage of the map's build tiles at a range in game units.
    Figures OfTiles(const MapData& map, float rangeGameUnits) const;

  private:
    std::vector<glm::vec3> route_;
};

}  // namespace Zorvat
