// A map as data: the looping path, the build platforms, the camera bounds and the colours,
// read from assets/maps/<name>.json (the format is described in docs/maps.md).
#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Zorvat {

struct MapPlatform {
    glm::vec3 centre{0.f};
    int columns = 1;
    int rows = 1;
    float yaw = 0.f;  // degrees about the vertical axis

    // World centres of the tiles, column by column, each column from its first row.
    std::vector<glm::vec3> TileCenters() const;
    // The four world corners of the platform, in order round its edge.
    std::vector<glm::vec3> Corners() const;
};

struct MapCameraBounds {
    glm::vec2 min{-30.f, -30.f};  // the camera's focus point stays inside (x, z)
    glm::vec2 max{30.f, 30.f};
    float minZoom = 20.f;  // distance from the focus point, world units
    float maxZoom = 80.f;
    glm::vec2 startFocus{0.f, 0.f};
    float startZoom = 50.f;
    float startYaw = 0.f;     // degrees; 0 looks along +z
    float startPitch = 55.f;  // degrees below the horizon
};

// A pool of water, lava or ice drawn on the ground; trees keep clear of it.
struct MapLake {
    glm::vec3 centre{0.f};
    float radius = 1.f;
};

struct MapTheme {
    engine::Color ground{90, 140, 62};
    engine::Color path{185, 143, 92};
    engine::Color platform{154, 160, 138};
    engine::Color grid{110, 116, 98};
    engine::Color accent{240, 210, 100};
    engine::Color foliage{47, 94, 43};
    engine::Color lake{70, 120, 170};
};

// What a map file may hold. Every coordinate lies within kExtent of the origin; the counts keep
// a map drawable every frame and its decor placeable at start-up.
struct MapLimits {
    static constexpr double kExtent = 200.0;  // world units, each way from the origin
    static constexpr double kMaxLapLength = 5000.0;
    static constexpr double kMaxPathWidth = 20.0;
    static constexpr double kMaxZoom = 1000.0;
    static constexpr double kMaxLakeRadius = 100.0;
    static constexpr size_t kMaxWaypoints = 512;
    static constexpr size_t kMaxPlatforms = 64;
    static constexpr long long kMaxPlatformSide = 64;  // tiles along a platform's edge
    static constexpr long long kMaxTiles = 4096;       // over all platforms
    static constexpr long long kMaxTrees = 2000;
    static constexpr size_t kMaxLakes = 32;
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 16;  // nesting of arrays and objects
};

struct MapData {
    static constexpr float kTileSize = 1.5f;  // world units per build tile
    static constexpr float kGameUnitsPerWorld = 64.5f;

    std::string name;
    std::vector<glm::vec3> waypoints;  // y = 0; the first is the spawn point
    int loopPoint = 1;                 // where a creep re-enters after a lap
    float pathWidth = 2.6f;
    std::vector<MapPlatform> platforms;
    MapCameraBounds camera;
    MapTheme theme;
    int trees = 0;  // decorative, placed by the map view from `decorSeed`
    std::vector<MapLake> lakes;
    unsigned decorSeed = 1;

    // Spawn, every waypoint, then back to the loop point: the route of one lap.
    std::vector<glm::vec3> LapRoute() const;
    float LapLength() const;
    // Horizontal distance from a point to the centre line of the lap route.
    float DistanceToPath(const glm::vec3& p) const;
    // Every tile centre of every platform, platform by platform.
    std::vector<glm::vec3> AllTileCenters() const;

    // The file of one of the game's own maps (grove, lava, ruins, spiral, ice), found through
    // the asset lookup (AssetPath); "" for any other name.
    static std::string FilePath(const std::string& mapName);
    // Reads and checks one of the game's own maps by name; any other name is refused. On failure
    // returns nothing and `error` names the file and the field at fault.
    static std::optional<MapData> Load(const std::string& mapName, std::string* error);
    // Reads and checks a map file at any path (a player's own map): a regular file of at most
    // MapLimits::kMaxFileBytes.
    static std::optional<MapData> LoadFile(const std::string& path, std::string* error);
    // `label` names the source in error messages; JSON errors give the line and column.
    static std::optional<MapData> Parse(const std::string& text, const std::string& label,
                                        std::string* error);
};

}  // namespace Zorvat
