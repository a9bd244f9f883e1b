/*
 * Loads map files through MapData and checks the results, then damages copies of one map to check
 * the error messages. MapNames finds the maps by looking in the folder that holds grove, and two
 * of the tests load each of them to measure lap, tiles, camera and lakes. The failure cases start
 * from a fresh GroveJson, change one field and pass the result to ParseError, whose message has to
 * name that field. Most of the tests therefore need a grove file that exists and parses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/map/MapData.h"

using Zorvat::MapData;

namespace {
// The folder is derived from grove's own path, so a JSON file added beside it is tested without
// being listed here. The order is whatever the file system gives, and a missing folder throws from
// directory_iterator.
std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    const auto dir = std::filesystem::path(MapData::FilePath("grove")).parent_path();
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    return names;
}

nlohmann::json GroveJson() {
    std::ifstream in(MapData::FilePath("grove"));
    return nlohmann::json::parse(in);
}

// Dumps the edited JSON back to text so it takes the same route as a real file. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::string ParseError(const nlohmann::json& j) {
    std::string error;
    EXPECT_FALSE(MapData::Parse(j.dump(), "broken.json", &error).has_value());
    return error;
}
}  // namespace

// Every shipped map must be playable: a lap of the right length, enough tiles, and no tile on
// the path or on another tile.
TEST(MapData, ShippedMapsKeepTheirPromises) {
    const auto names = MapNames();
    // With no names the loop below would pass without testing anything.
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "grove"), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        const auto map = MapData::Load(name, &error);
        ASSERT_TRUE(map.has_value()) << error;

        // Creeps walk 4.4 to 5.2 units a second; a lap takes 40 to 60 seconds.
        const float lap = map->LapLength();
        // The fastest creep sets the lower bound and the slowest the upper: 40 * 5.2 = 208 and 60
        // * 4.4 = 264, so a lap must measure 208 to 264 units.
        EXPECT_GE(lap / 5.2f, 40.f) << lap;
        EXPECT_LE(lap / 4.4f, 60.f) << lap;

        const auto tiles = map->AllTileCenters();
        EXPECT_GE(tiles.size(), 150u);
        const float clearance = std::max(1.5f, map->pathWidth * 0.5f + MapData::kTileSize * 0.5f);
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_GE(map->DistanceToPath(tiles[i]), clearance)
                << "tile at " << tiles[i].x << ", " << tiles[i].z;
            // Starting at i + 1 compares each pair once. The factor 0.99 leaves room for rounding
            // between neighbours exactly one tile apart.
            for (size_t j = i + 1; j < tiles.size(); ++j)
                EXPECT_GE(glm::distance(tiles[i], tiles[j]), MapData::kTileSize * 0.99f)
                    << "tiles overlap at " << tiles[i].x << ", " << tiles[i].z;
        }

        const auto& c = map->camera;
        EXPECT_TRUE(c.startFocus.x >= c.min.x && c.startFocus.x <= c.max.x &&
                    c.startFocus.y >= c.min.y && c.startFocus.y <= c.max.y);
        EXPECT_TRUE(c.startZoom >= c.minZoom && c.startZoom <= c.maxZoom);
    }
}

TEST(MapData, TileCentresFollowThePlatformYaw) {
    Zorvat::MapPlatform p;
    p.centre = {10.f, 0.f, 20.f};
    p.columns = 3;
    p.rows = 1;
    p.yaw = 90.f;
    const auto tiles = p.TileCenters();
    ASSERT_EQ(tiles.size(), 3u);
    // Turned a quarter, the row of columns runs along z instead of x.
    EXPECT_NEAR(tiles[1].x, 10.f, 1e-4f);
    EXPECT_NEAR(tiles[1].z, 20.f, 1e-4f);
    // The outer two of three tiles are two steps apart. The absolute value leaves open which way a
    // positive yaw turns.
    EXPECT_NEAR(std::abs(tiles[2].z - tiles[0].z), 2.f * MapData::kTileSize, 1e-4f);
    EXPECT_NEAR(tiles[2].x, tiles[0].x, 1e-4f);
}

TEST(MapData, LapRunsFromSpawnBackToTheLoopPoint) {
    const auto map = MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    const auto route = map->LapRoute();
    // The extra point is the loop point repeated at the end: ten waypoints with loop point 2 give
    // eleven points, the last equal to waypoint 2.
    ASSERT_EQ(route.size(), map->waypoints.size() + 1);
    EXPECT_EQ(route.front(), map->waypoints.front());
    EXPECT_EQ(route.back(), map->waypoints[static_cast<size_t>(map->loopPoint)]);
    for (const auto& w : map->waypoints) EXPECT_EQ(w.y, 0.f);
}

TEST(MapData, BrokenFilesNameTheFileAndTheField) {
    std::string error;
    EXPECT_FALSE(MapData::LoadFile("/nonexistent/nowhere.json", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/nowhere.json"), std::string::npos) << error;

    EXPECT_FALSE(MapData::Parse("{ \"name\": ", "cut.json", &error).has_value());
    EXPECT_NE(error.find("cut.json"), std::string::npos) << error;

    // The copy is read anew before each change to path, platforms, theme or camera, so an earlier
    // fault cannot supply the message being checked.
    auto j = GroveJson();
    j["path"].erase("loopPoint");
    error = ParseError(j);
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("path.loopPoint"), std::string::npos) << error;

    j = GroveJson();
    // The last waypoint is refused as a loop point: with ten waypoints, 9 must fail.
    j["path"]["loopPoint"] = j["path"]["waypoints"].size() - 1;
    EXPECT_NE(ParseError(j).find("path.loopPoint"), std::string::npos);

    j = GroveJson();
    j["platforms"][2]["size"] = {4, 0};
    EXPECT_NE(ParseError(j).find("platforms[2].size"), std::string::npos);

    j = GroveJson();
    // The message has to reach down to the coordinate: index 7 is the waypoint and 1 its second
    // number.
    j["path"]["waypoints"][7] = {1, "a"};
    EXPECT_NE(ParseError(j).find("path.waypoints[7][1]"), std::string::npos);

    j = GroveJson();
    j["theme"]["path"] = "#12345";
    EXPECT_NE(ParseError(j).find("theme.path"), std::string::npos);

    j = GroveJson();
    // Both numbers are acceptable types; the fault is their order, with the first limit above the
    // second.
    j["camera"]["zoom"] = {50, 20};
    EXPECT_NE(ParseError(j).find("camera.zoom"), std::string::npos);
}

// Lakes are read with their centre and radius, stay off the path and the tiles, and a bad one
// names its field.
TEST(MapData, LakesAreReadAndKeptClearOfPathAndTiles) {
    for (const std::string& name : MapNames()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto map = MapData::Load(name, &error);
        ASSERT_TRUE(map.has_value()) << error;
        for (const Zorvat::MapLake& lake : map->lakes) {
            // The radius is added because the distance is taken from the lake's centre: radius 2.5
            // beside a path 3 wide needs more than 4 units.
            EXPECT_GT(map->DistanceToPath(lake.centre), lake.radius + map->pathWidth * 0.5f);
            for (const glm::vec3& t : map->AllTileCenters())
                EXPECT_GT(glm::length(t - lake.centre), lake.radius + MapData::kTileSize);
        }
    }
    auto j = GroveJson();
    // The outer braces make an array and the pairs inside make one object. The two centre numbers
    // are read as x and z, with y set to 0.
    j["decor"]["lakes"] = {{{"centre", {3, -4}}, {"radius", 2.5}}};
    std::string error;
    const auto map = MapData::Parse(j.dump(), "lake.json", &error);
    ASSERT_TRUE(map.has_value()) << error;
    ASSERT_EQ(map->lakes.size(), 1u);
    EXPECT_EQ(map->lakes[0].centre, glm::vec3(3, 0, -4));
    EXPECT_FLOAT_EQ(map->lakes[0].radius, 2.5f);

    j["decor"]["lakes"][0]["radius"] = 0;
    EXPECT_NE(ParseError(j).find("decor.lakes[0].radius"), std::string::npos);
    // Replaces the whole list, so the zero radius from the previous check is gone and only the
    // missing centre is left to report.
    j["decor"]["lakes"] = {{{"radius", 2}}};
    EXPECT_NE(ParseError(j).find("decor.lakes[0].centre"), std::string::npos);
}
