/*
 * Turns a map's JSON text into a checked MapData and answers geometry questions about it. Load
 * finds the file, LoadFile reads it and Parse runs one reader per section, all filling the same
 * MapData. A reader throws FieldError at the first bad field, and Parse turns that into an empty
 * result and a message, so a caller gets a whole map or none. Ground points are [x, z] pairs in
 * the file and become 3D points with y at zero. The geometry methods work from the stored
 * waypoints and platforms on each call and cache nothing.
 */
#include "game/content/MapData.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace Zorvat {
namespace {
using nlohmann::json;

// A bad field: its dotted path and what is wrong with it.
struct FieldError : std::runtime_error {
    FieldError(const std::string& f, const std::string& what)
        : std::runtime_error(what), field(f) {}
    std::string field;
};

// The result refers into obj, so the parsed document must outlive it. An empty `where` stands for
// the top level and keeps a leading dot out of the field's name. A parent that is not an object is
// reported as a missing key too: if platforms[0] is a plain number, the message names
// platforms[0].centre.
const json& Need(const json& obj, const std::string& key, const std::string& where) {
    const std::string field = where.empty() ? key : where + "." + key;
    if (!obj.is_object() || !obj.contains(key)) throw FieldError(field, "is missing");
    return obj.at(key);
}

float Number(const json& v, const std::string& field) {
    if (!v.is_number()) throw FieldError(field, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw FieldError(field, "must be finite");
    return static_cast<float>(d);
}

// The test is on the JSON type and not on the value, so 3 is accepted while 3.0, which parses as a
// floating-point number, is refused.
int Integer(const json& v, const std::string& field) {
    if (!v.is_number_integer()) throw FieldError(field, "must be a whole number");
    return v.get<int>();
}

// The second number is a world z but sits in the vector's y, so callers that build a 3D point must
// move it across.
glm::vec2 Pair(const json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 2) throw FieldError(field, "must be a pair [x, z]");
    return {Number(v[0], field + "[0]"), Number(v[1], field + "[1]")};
}

engine::Color Colour(const json& v, const std::string& field) {
    // A value that is not a string becomes an empty one, so it fails the length test below with
    // the same message as a malformed colour.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    if (s.size() != 7 || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw FieldError(field, "must be a colour \"#rrggbb\"");
    // The checks above leave exactly six hex digits after the '#'. Each cast keeps the low byte of
    // the shifted value: "#ff8000" gives 255, then 0xff80 cut to 128, then 0.
    const unsigned long rgb = std::strtoul(s.c_str() + 1, nullptr, 16);
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
}

void ReadPath(const json& root, MapData& m) {
    const json& path = Need(root, "path", "");
    m.pathWidth = Number(Need(path, "width", "path"), "path.width");
    if (m.pathWidth <= 0.f) throw FieldError("path.width", "must be above 0");
    const json& wps = Need(path, "waypoints", "path");
    if (!wps.is_array() || wps.size() < 3)
        throw FieldError("path.waypoints", "must list at least three [x, z] points");
    for (size_t i = 0; i < wps.size(); ++i) {
        const glm::vec2 p = Pair(wps[i], "path.waypoints[" + std::to_string(i) + "]");
        m.waypoints.emplace_back(p.x, 0.f, p.y);
    }
    // With five waypoints, indices 0 to 3 are accepted; 4 is the last one and is refused.
    m.loopPoint = Integer(Need(path, "loopPoint", "path"), "path.loopPoint");
    // The lap closes from the last waypoint back to the loop point, so that must be another one.
    if (m.loopPoint < 0 || m.loopPoint >= static_cast<int>(m.waypoints.size()) - 1)
        throw FieldError("path.loopPoint", "must be the index of a waypoint before the last");
}

// The centre is in world units while the size counts tiles, so the platform's extent follows from
// MapData::kTileSize.
void ReadPlatforms(const json& root, MapData& m) {
    const json& list = Need(root, "platforms", "");
    if (!list.is_array() || list.empty())
        throw FieldError("platforms", "must list at least one platform");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "platforms[" + std::to_string(i) + "]";
        MapPlatform p;
        const glm::vec2 c = Pair(Need(list[i], "centre", at), at + ".centre");
        p.centre = {c.x, 0.f, c.y};
        const json& size = Need(list[i], "size", at);
        if (!size.is_array() || size.size() != 2)
            throw FieldError(at + ".size", "must be [columns, rows]");
        p.columns = Integer(size[0], at + ".size[0]");
        p.rows = Integer(size[1], at + ".size[1]");
        if (p.columns < 1 || p.rows < 1)
            throw FieldError(at + ".size", "must hold at least one tile each way");
        // The yaw is optional, in degrees, and keeps the struct's default when absent. The
        // contains test has to come first, because operator[] on a const json requires the key to
        // exist.
        if (list[i].contains("yaw")) p.yaw = Number(list[i]["yaw"], at + ".yaw");
        m.platforms.push_back(p);
    }
}

void ReadCamera(const json& root, MapData& m) {
    const json& cam = Need(root, "camera", "");
    MapCameraBounds& b = m.camera;
    b.min = Pair(Need(cam, "min", "camera"), "camera.min");
    b.max = Pair(Need(cam, "max", "camera"), "camera.max");
    // The y members hold world z here. Equal limits are allowed and pin that axis to a single
    // value.
    if (b.min.x > b.max.x || b.min.y > b.max.y)
        throw FieldError("camera.max", "must not be below camera.min");
    const glm::vec2 zoom = Pair(Need(cam, "zoom", "camera"), "camera.zoom");
    b.minZoom = zoom.x;
    b.maxZoom = zoom.y;
    if (b.minZoom <= 0.f || b.minZoom > b.maxZoom)
        throw FieldError("camera.zoom", "must be [near, far] with 0 < near <= far");
    // The start view defaults to the middle of the bounds at the farthest zoom: min (-10, -6) and
    // max (10, 14) give a focus of (0, 4). These are set before the optional start block, so that
    // each value given there replaces just its own default.
    b.startFocus = (b.min + b.max) * 0.5f;
    b.startZoom = b.maxZoom;
    if (!cam.contains("start")) return;
    const json& s = cam["start"];
    if (s.contains("focus")) b.startFocus = Pair(s["focus"], "camera.start.focus");
    if (s.contains("zoom")) b.startZoom = Number(s["zoom"], "camera.start.zoom");
    if (s.contains("yaw")) b.startYaw = Number(s["yaw"], "camera.start.yaw");
    if (s.contains("pitch")) b.startPitch = Number(s["pitch"], "camera.start.pitch");
    // This runs whenever a start block exists, even one without a pitch, so the struct's default
    // pitch must lie in the range as well.
    if (b.startPitch < 10.f || b.startPitch > 90.f)
        throw FieldError("camera.start.pitch", "must be between 10 and 90 degrees");
}

void ReadTheme(const json& root, MapData& m) {
    const json& t = Need(root, "theme", "");
    m.theme.ground = Colour(Need(t, "ground", "theme"), "theme.ground");
    m.theme.path = Colour(Need(t, "path", "theme"), "theme.path");
    m.theme.platform = Colour(Need(t, "platform", "theme"), "theme.platform");
    m.theme.grid = Colour(Need(t, "grid", "theme"), "theme.grid");
    m.theme.accent = Colour(Need(t, "accent", "theme"), "theme.accent");
    // Without its own colour, foliage is the ground colour scaled by 0.6, so theme.ground has to
    // be read before this line.
    m.theme.foliage =
        t.contains("foliage") ? Colour(t["foliage"], "theme.foliage") : m.theme.ground.Scaled(0.6f);
    if (t.contains("lake")) m.theme.lake = Colour(t["lake"], "theme.lake");
}

// The section and each of its entries are optional; what is left out keeps the MapData default.
void ReadDecor(const json& root, MapData& m) {
    if (!root.contains("decor")) return;
    const json& d = root["decor"];
    if (d.contains("trees")) m.trees = Integer(d["trees"], "decor.trees");
    // The seed is read as a signed number and then converted, so a negative one is accepted and
    // wraps: -1 becomes the largest unsigned value.
    if (d.contains("seed")) m.decorSeed = static_cast<unsigned>(Integer(d["seed"], "decor.seed"));
    if (m.trees < 0) throw FieldError("decor.trees", "must not be negative");
    if (!d.contains("lakes")) return;
    const json& lakes = d["lakes"];
    if (!lakes.is_array()) throw FieldError("decor.lakes", "must be an array");
    for (size_t i = 0; i < lakes.size(); ++i) {
        const std::string at = "decor.lakes[" + std::to_string(i) + "]";
        const glm::vec2 c = Pair(Need(lakes[i], "centre", at), at + ".centre");
        MapLake lake{{c.x, 0.f, c.y}, Number(Need(lakes[i], "radius", at), at + ".radius")};
        if (lake.radius <= 0.f) throw FieldError(at + ".radius", "must be positive");
        m.lakes.push_back(lake);
    }
}
}  // namespace

// Lists the tiles column by column, with the rows of a column next to each other. Offsets are
// measured from the platform's centre and then turned by the yaw, so the grid rotates about that
// centre.
std::vector<glm::vec3> MapPlatform::TileCenters() const {
    const glm::quat rot = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(columns * rows));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // Subtracting half of (count - 1) centres the grid: three columns sit at -1, 0 and 1
            // tiles from the middle, two columns at -0.5 and 0.5.
            const glm::vec3 local((c - (columns - 1) * 0.5f) * MapData::kTileSize, 0.f,
                                  (r - (rows - 1) * 0.5f) * MapData::kTileSize);
            out.push_back(centre + rot * local);
        }
    return out;
}

// Corners follow each other around the outline, so neighbours in the list share an edge. They use
// the full tile count and so lie half a tile beyond the outermost tile centres on each axis.
std::vector<glm::vec3> MapPlatform::Corners() const {
    const glm::quat rot = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    const float hx = columns * MapData::kTileSize * 0.5f, hz = rows * MapData::kTileSize * 0.5f;
    return {centre + rot * glm::vec3(-hx, 0, -hz), centre + rot * glm::vec3(hx, 0, -hz),
            centre + rot * glm::vec3(hx, 0, hz), centre + rot * glm::vec3(-hx, 0, hz)};
}

// Waypoints A, B, C, D with loop point 1 give A, B, C, D, B. The range test covers a MapData that
// was filled without Parse; with a loop point out of range the route stays open.
std::vector<glm::vec3> MapData::LapRoute() const {
    std::vector<glm::vec3> route = waypoints;
    if (loopPoint >= 0 && loopPoint < static_cast<int>(waypoints.size()))
        route.push_back(waypoints[static_cast<size_t>(loopPoint)]);
    return route;
}

// The stretch from the first waypoint to the loop point is counted as well, not just the closed
// part. An empty route gives 0.
float MapData::LapLength() const {
    const auto route = LapRoute();
    float len = 0.f;
    for (size_t i = 1; i < route.size(); ++i) len += glm::distance(route[i - 1], route[i]);
    return len;
}

// Measures to the centre line on the ground plane: height is ignored and the path's width is not
// subtracted. With fewer than two route points there is no segment, and the largest float comes
// back.
float MapData::DistanceToPath(const glm::vec3& p) const {
    const auto route = LapRoute();
    float best = std::numeric_limits<float>::max();
    const glm::vec2 q(p.x, p.z);
    for (size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a(route[i - 1].x, route[i - 1].z), b(route[i].x, route[i].z);
        const glm::vec2 d = b - a;
        const float len2 = glm::dot(d, d);
        // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13,
        // 4) gives 1.3, cut to 1, and a distance of 5. Two equal waypoints make a segment of zero
        // length, where t stays 0 to avoid dividing by zero.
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
    const char* env = std::getenv("ZORVAT_ASSETS");
    // A variable that is set but empty counts as unset.
    const std::string root = env && *env ? env : std::string(ZORVAT_SOURCE_DIR) + "/assets";
    return root + "/maps/" + mapName + ".json";
}

std::optional<MapData> MapData::Load(const std::string& mapName, std::string* error) {
    return LoadFile(FilePath(mapName), error);
}

// `error` may be null, and it is written only on failure.
std::optional<MapData> MapData::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot open the map file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<MapData> MapData::Parse(const std::string& text, const std::string& label,
                                      std::string* error) {
    // The last argument turns parse exceptions off, so bad syntax arrives as a discarded value and
    // is tested below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = label + ": not a JSON object";
        return std::nullopt;
    }
    // The readers fill a local map, so one left half filled by a throw is dropped and never
    // reaches the caller.
    MapData m;
    try {
        const json& name = Need(root, "name", "");
        if (!name.is_string()) throw FieldError("name", "must be a string");
        m.name = name.get<std::string>();
        ReadPath(root, m);
        ReadPlatforms(root, m);
        ReadCamera(root, m);
        ReadTheme(root, m);
        ReadDecor(root, m);
    } catch (const FieldError& e) {
        if (error) *error = label + ": field \"" + e.field + "\" " + e.what();
        return std::nullopt;
    } catch (const json::exception& e) {
        // The JSON library's own exceptions carry none of this code's field paths, so only the
        // label and their text can be given.
        if (error) *error = label + ": " + e.what();
        return std::nullopt;
    }
    return m;
}

}  // namespace Zorvat
