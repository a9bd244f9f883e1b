/*
 * Works out the geometry of a map held in memory and finds the files that maps are read from.
 * Length and distance queries go through LapRoute, which closes the loop, so they count the
 * stretch back to the loop point. Tiles and corners are computed afresh on each call from a
 * platform's centre, size and yaw. Loading goes from a name to a path, to size-limited text, to
 * Parse, and a failure leaves its reason in the error string.
 */
#include "game/map/MapData.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "game/map/AssetPath.h"
#include "game/map/JsonInput.h"
#include "game/map/MapList.h"

namespace Zorvat {
std::vector<glm::vec3> MapPlatform::TileCenters() const {
    const glm::quat rot = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    std::vector<glm::vec3> out;
    // Sizes come from map files: multiply in a wide type, and only what a map may hold.
    if (columns < 1 || rows < 1 || static_cast<long long>(columns) * rows > MapLimits::kMaxTiles)
        return out;
    out.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // Offsets are centred on the platform: 3 columns give -1.5, 0 and 1.5, and 2 columns
            // give -0.75 and 0.75.
            const glm::vec3 local((c - (columns - 1) * 0.5f) * MapData::kTileSize, 0.f,
                                  (r - (rows - 1) * 0.5f) * MapData::kTileSize);
            out.push_back(centre + rot * local);
        }
    return out;
}

std::vector<glm::vec3> MapPlatform::Corners() const {
    const glm::quat rot = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // Half the full size, so corners lie half a tile beyond the outermost tile centres: 4 columns
    // give 3.0, where the last centre is at 2.25.
    const float hx = columns * MapData::kTileSize * 0.5f, hz = rows * MapData::kTileSize * 0.5f;
    return {centre + rot * glm::vec3(-hx, 0, -hz), centre + rot * glm::vec3(hx, 0, -hz),
            centre + rot * glm::vec3(hx, 0, hz), centre + rot * glm::vec3(-hx, 0, hz)};
}

std::vector<glm::vec3> MapData::LapRoute() const {
    std::vector<glm::vec3> route = waypoints;
    // With a loop point out of range the route stays open and ends at the last waypoint.
    if (loopPoint >= 0 && loopPoint < static_cast<int>(waypoints.size()))
        route.push_back(waypoints[static_cast<size_t>(loopPoint)]);
    return route;
}

float MapData::LapLength() const {
    const auto route = LapRoute();
    float len = 0.f;
    for (size_t i = 1; i < route.size(); ++i) len += glm::distance(route[i - 1], route[i]);
    return len;
}

float MapData::DistanceToPath(const glm::vec3& p) const {
    const auto route = LapRoute();
    // With fewer than two route points the loop never runs and this largest float is returned.
    float best = std::numeric_limits<float>::max();
    const glm::vec2 q(p.x, p.z);
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a(route[i - 1].x, route[i - 1].z), b(route[i].x, route[i].z);
        const glm::vec2 d = b - a;
        const float len2 = glm::dot(d, d);
        // Clamping keeps the nearest point on the segment. Two equal waypoints in a row give a
        // zero length, and their shared position is used instead of dividing by zero.
        const float t = len2 > 0.f ? glm::clamp(glm::dot(q - a, d) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, glm::distance(q, a + d * t));
    }
    return best;
}

std::vector<glm::vec3> MapData::AllTileCenters() const {
    std::vector<glm::vec3> out;
    for (const MapPlatform& p : platforms) {
        auto tiles = p.TileCenters();
        out.insert(out.end(), tiles.begin(), tiles.end());
    }
    return out;
}

std::string MapData::FilePath(const std::string& mapName) {
    for (int i = 0; i < kMapCount; ++i)
        if (mapName == MapFileName(i)) return AssetPath("maps/" + mapName + ".json");
    return "";
}

std::optional<MapData> MapData::Load(const std::string& mapName, std::string* error) {
    const std::string path = FilePath(mapName);
    if (path.empty()) {
        std::string names;
        for (int i = 0; i < kMapCount; ++i) names += (i ? ", " : "") + MapFileName(i);
        if (error)
            *error = "unknown map \"" + CutForMessage(mapName) + "\" (the maps are " + names +
                     "; a map file of your own goes with --map-file)";
        return std::nullopt;
    }
    return LoadFile(path, error);
}

std::optional<MapData> MapData::LoadFile(const std::string& path, std::string* error) {
    std::string why;
    // The reason comes back without the path, so it is added here; Parse adds it itself from its
    // label.
    const auto text = ReadBoundedFile(path, MapLimits::kMaxFileBytes, &why);
    if (!text) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

}  // namespace Zorvat
