#include "game/map/MapCoverage.h"

#include <algorithm>
#include <cmath>

namespace Zorvat {
namespace {
constexpr float kGameUnitsPerMetre = 64.5f;
}

MapCoverage::MapCoverage(const MapData& map) {
    // Only the loop counts: the way in from the spawn point is walked once, every lap after
    // that goes round the loop, so a tower there sees each creep again and again.
    std::vector<glm::vec3> lap = map.LapRoute();
    const int loop = map.loopPoint;
    if (loop > 0 && loop < static_cast<int>(map.waypoints.size()))
        lap.erase(lap.begin(), lap.begin() + loop);
    for (size_t i = 0; i + 1 < lap.size(); ++i) {
        const glm::vec3 a = lap[i], b = lap[i + 1];
        const float len = glm::length(b - a);
        const int steps = std::max(1, static_cast<int>(std::ceil(len / kStep)));
        for (int s = 0; s < steps; ++s)
            route_.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
    }
}

float MapCoverage::Within(const glm::vec3& point, float range) const {
    float metres = 0;
    const float r2 = range * range;
    for (const glm::vec3& p : route_) {
        const float dx = p.x - point.x, dz = p.z - point.z;
        if (dx * dx + dz * dz <= r2) metres += kStep;
    }
    return metres;
}

MapCoverage::Figures MapCoverage::OfTiles(const MapData& map, float rangeGameUnits) const {
    Figures f;
    f.range = rangeGameUnits;
    const std::vector<glm::vec3> tiles = map.AllTileCenters();
    double sum = 0;
    for (const glm::vec3& t : tiles) {
        const float c = Within(t, rangeGameUnits / kGameUnitsPerMetre);
        f.best = std::max(f.best, c);
        sum += c;
    }
    f.mean = tiles.empty() ? 0.f : static_cast<float>(sum / static_cast<double>(tiles.size()));
    return f;
}

}  // namespace Zorvat
