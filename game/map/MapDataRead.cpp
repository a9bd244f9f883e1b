// Reading a map file: every field checked for its type and its range, unknown fields refused.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>

#include "game/map/JsonInput.h"
#include "game/map/MapData.h"

namespace Zorvat {
namespace {
using nlohmann::json;
using L = MapLimits;

// A bad field: its dotted path and what is wrong with it.
struct FieldError : std::runtime_error {
    FieldError(const std::string& f, const std::string& what)
        : std::runtime_error(what), field(f) {}
    // Empty when the fault lies with the map as a whole; Parse words its message differently then.
    std::string field;
};

// Top-level fields have an empty parent, which gives "path" rather than ".path".
std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

std::string Range(double lo, double hi) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals, so 200 arrives as "200.000000". Stripping zeros
        // stops at the point, which keeps the zeros of 200 itself, and the bare point goes next.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "between " + text(lo) + " and " + text(hi);
}

// The object at `field`, with only the keys listed.
const json& Object(const json& v, const std::string& field, const std::set<std::string>& keys) {
    if (!v.is_object()) throw FieldError(field, "must be an object");
    // Refusing unknown keys means a misspelt optional field is reported instead of silently
    // leaving its default. The key is the file's own text and may be huge, so it is cut for the
    // message.
    for (const auto& [key, value] : v.items())
        if (!keys.count(key))
            throw FieldError(Join(field, CutForMessage(key)), "is not a field of the map format");
    return v;
}

// Testing first gives an error with the dotted path, which the library's own exception from at()
// would lack. The reference points into the parsed document, so it is valid only while that lives.
const json& Need(const json& obj, const std::string& key, const std::string& where) {
    if (!obj.contains(key)) throw FieldError(Join(where, key), "is missing");
    return obj.at(key);
}

// A number read as a double, range-checked, then checked again as the float it becomes.
float Number(const json& v, const std::string& field, double lo, double hi) {
    if (!v.is_number()) throw FieldError(field, "must be a number");
    const double d = v.get<double>();
    // NaN compares false with both bounds, so it needs the explicit finite test.
    if (!std::isfinite(d) || d < lo || d > hi) throw FieldError(field, "must be " + Range(lo, hi));
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) throw FieldError(field, "must be " + Range(lo, hi));
    return f;
}

// A whole number read into a wide type, so 4294967297 or 2^63 is refused rather than wrapped.
long long Integer(const json& v, const std::string& field, long long lo, long long hi) {
    // The parser holds 3.0, and whole numbers too big for 64 bits, as floating point, so both are
    // refused here.
    if (!v.is_number_integer()) throw FieldError(field, "must be a whole number");
    bool inRange;
    long long n = 0;
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each kind is compared in its own type. The unsigned branch needs hi to be non-negative, or
    // its cast would turn into a huge limit.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        // The upper bound is tested first, so the cast to signed is made only on a value known to
        // fit.
        inRange = u <= static_cast<unsigned long long>(hi) && static_cast<long long>(u) >= lo;
        n = inRange ? static_cast<long long>(u) : 0;
    } else {
        n = v.get<long long>();
        inRange = n >= lo && n <= hi;
    }
    if (!inRange)
        throw FieldError(
            field, "must be a whole number " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
}

glm::vec2 Pair(const json& v, const std::string& field, double lo, double hi) {
    if (!v.is_array() || v.size() != 2) throw FieldError(field, "must be a pair [x, z]");
    return {Number(v[0], field + "[0]", lo, hi), Number(v[1], field + "[1]", lo, hi)};
}

glm::vec2 Point(const json& v, const std::string& field) {
    return Pair(v, field, -L::kExtent, L::kExtent);
}

engine::Color Colour(const json& v, const std::string& field) {
    // Anything but a string becomes empty and fails the length test below, so one message covers
    // every kind of bad colour.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    if (s.size() != 7 || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw FieldError(field, "must be a colour \"#rrggbb\"");
    // The digits are already checked, so the conversion cannot stop early. "#5a8c3e" gives
    // 0x5a8c3e; the shifts and the casts, which keep the low byte, split it into 90, 140 and 62.
    const unsigned long rgb = std::strtoul(s.c_str() + 1, nullptr, 16);
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
}

// A list of between lo and hi entries.
const json& List(const json& v, const std::string& field, size_t lo, size_t hi,
                 const std::string& what) {
    // Both bounds are inclusive, and a value that is not an array gets the same message as a wrong
    // count.
    if (!v.is_array() || v.size() < lo || v.size() > hi)
        throw FieldError(
            field, "must list " + std::to_string(lo) + " to " + std::to_string(hi) + " " + what);
    return v;
}

// The order matters: the loop point's range depends on how many waypoints were read, and the lap
// length needs both.
void ReadPath(const json& root, MapData& m) {
    const json& path = Object(Need(root, "path", ""), "path", {"width", "loopPoint", "waypoints"});
    m.pathWidth = Number(Need(path, "width", "path"), "path.width", 0.0, L::kMaxPathWidth);
    // Number accepts its lower bound, and a tiny value such as 1e-60 becomes 0 as a float, so the
    // stored width is tested again.
    if (m.pathWidth <= 0.f) throw FieldError("path.width", "must be above 0");
    const json& wps = List(Need(path, "waypoints", "path"), "path.waypoints", 3, L::kMaxWaypoints,
                           "[x, z] points");
    for (size_t i = 0; i < wps.size(); ++i) {
        const glm::vec2 p = Point(wps[i], "path.waypoints[" + std::to_string(i) + "]");
        // The second number of a pair is z, held in the y of the vec2; height stays 0.
        m.waypoints.emplace_back(p.x, 0.f, p.y);
    }
    // The lap closes from the last waypoint back to the loop point, so that must be another one.
    const long long last = static_cast<long long>(m.waypoints.size()) - 2;
    const json& loop = Need(path, "loopPoint", "path");
    if (!loop.is_number_integer()) throw FieldError("path.loopPoint", "must be a whole number");
    // At least three waypoints were read, so last is 1 or more and casts cleanly to unsigned. With
    // 5 waypoints last is 3: index 3 is accepted and 4 is refused.
    const bool before =
        loop.is_number_unsigned()
            ? loop.get<unsigned long long>() <= static_cast<unsigned long long>(last)
            : loop.get<long long>() >= 0 && loop.get<long long>() <= last;
    if (!before)
        throw FieldError(
            "path.loopPoint",
            "must be the index of a waypoint before the last (0 to " + std::to_string(last) + ")");
    m.loopPoint = static_cast<int>(loop.get<long long>());
    // LapLength follows m.loopPoint to close the lap, so this check must come after it is set.
    if (m.LapLength() > L::kMaxLapLength)
        throw FieldError("path.waypoints", "make a lap longer than " +
                                               std::to_string(static_cast<int>(L::kMaxLapLength)) +
                                               " world units");
}

void ReadPlatforms(const json& root, MapData& m) {
    const json& list =
        List(Need(root, "platforms", ""), "platforms", 1, L::kMaxPlatforms, "platforms");
    long long tiles = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "platforms[" + std::to_string(i) + "]";
        const json& obj = Object(list[i], at, {"centre", "size", "yaw"});
        MapPlatform p;
        const glm::vec2 c = Point(Need(obj, "centre", at), at + ".centre");
        p.centre = {c.x, 0.f, c.y};
        const json& size = Need(obj, "size", at);
        if (!size.is_array() || size.size() != 2)
            throw FieldError(at + ".size", "must be [columns, rows]");
        p.columns = static_cast<int>(Integer(size[0], at + ".size[0]", 1, L::kMaxPlatformSide));
        p.rows = static_cast<int>(Integer(size[1], at + ".size[1]", 1, L::kMaxPlatformSide));
        // On a const object, operator[] with a missing key is undefined behaviour, so contains()
        // has to come first here and for the other optional fields. Without a yaw the platform
        // keeps 0.
        if (obj.contains("yaw")) p.yaw = Number(obj["yaw"], at + ".yaw", -360.0, 360.0);
        // A running total over all platforms, so the error names the one that passes the limit. A
        // single platform of 64 by 64 tiles uses up all 4096.
        tiles += static_cast<long long>(p.columns) * p.rows;
        if (tiles > L::kMaxTiles)
            throw FieldError(at + ".size",
                             "brings the map above " + std::to_string(L::kMaxTiles) + " tiles");
        m.platforms.push_back(p);
    }
}

// Needs the bounds and zoom range in b to be filled already, since focus and zoom are checked
// against them. Fields left out keep the values b came with.
void ReadCameraStart(const json& cam, MapCameraBounds& b) {
    if (!cam.contains("start")) return;
    const json& s = Object(cam["start"], "camera.start", {"focus", "zoom", "yaw", "pitch"});
    if (s.contains("focus")) {
        b.startFocus = Point(s["focus"], "camera.start.focus");
        if (b.startFocus.x < b.min.x || b.startFocus.x > b.max.x || b.startFocus.y < b.min.y ||
            b.startFocus.y > b.max.y)
            throw FieldError("camera.start.focus", "must lie inside camera.min and camera.max");
    }
    if (s.contains("zoom"))
        b.startZoom = Number(s["zoom"], "camera.start.zoom", b.minZoom, b.maxZoom);
    if (s.contains("yaw")) b.startYaw = Number(s["yaw"], "camera.start.yaw", -360.0, 360.0);
    if (s.contains("pitch")) b.startPitch = Number(s["pitch"], "camera.start.pitch", 10.0, 90.0);
}

void ReadCamera(const json& root, MapData& m) {
    const json& cam = Object(Need(root, "camera", ""), "camera", {"min", "max", "zoom", "start"});
    MapCameraBounds& b = m.camera;
    b.min = Point(Need(cam, "min", "camera"), "camera.min");
    b.max = Point(Need(cam, "max", "camera"), "camera.max");
    // Equal values are accepted and hold the focus still on that axis.
    if (b.min.x > b.max.x || b.min.y > b.max.y)
        throw FieldError("camera.max", "must not be below camera.min");
    const glm::vec2 zoom = Pair(Need(cam, "zoom", "camera"), "camera.zoom", 0.0, L::kMaxZoom);
    b.minZoom = zoom.x;
    b.maxZoom = zoom.y;
    // Near may equal far, which leaves a single zoom distance.
    if (b.minZoom <= 0.f || b.minZoom > b.maxZoom)
        throw FieldError("camera.zoom", "must be [near, far] with 0 < near <= far");
    // Defaults that ReadCameraStart may replace, so they must be set before it runs. A min of
    // [-30, -20] and a max of [10, 20] start the focus at (-10, 0). Yaw and pitch keep the
    // defaults of MapCameraBounds.
    b.startFocus = (b.min + b.max) * 0.5f;
    b.startZoom = b.maxZoom;
    ReadCameraStart(cam, b);
}

void ReadTheme(const json& root, MapData& m) {
    const json& t = Object(Need(root, "theme", ""), "theme",
                           {"ground", "path", "platform", "grid", "accent", "foliage", "lake"});
    m.theme.ground = Colour(Need(t, "ground", "theme"), "theme.ground");
    m.theme.path = Colour(Need(t, "path", "theme"), "theme.path");
    m.theme.platform = Colour(Need(t, "platform", "theme"), "theme.platform");
    m.theme.grid = Colour(Need(t, "grid", "theme"), "theme.grid");
    m.theme.accent = Colour(Need(t, "accent", "theme"), "theme.accent");
    // Without a colour of its own the foliage is derived from the ground, which therefore has to
    // be read first.
    m.theme.foliage =
        t.contains("foliage") ? Colour(t["foliage"], "theme.foliage") : m.theme.ground.Scaled(0.6f);
    if (t.contains("lake")) m.theme.lake = Colour(t["lake"], "theme.lake");
}

void ReadDecor(const json& root, MapData& m) {
    // A map without decor keeps the defaults of MapData: no trees, no lakes and seed 1.
    if (!root.contains("decor")) return;
    const json& d = Object(root["decor"], "decor", {"trees", "seed", "lakes"});
    if (d.contains("trees"))
        m.trees = static_cast<int>(Integer(d["trees"], "decor.trees", 0, L::kMaxTrees));
    // The limit is the largest 32-bit value, 4294967295, so the cast to a 32-bit unsigned loses
    // nothing.
    if (d.contains("seed"))
        m.decorSeed = static_cast<unsigned>(
            Integer(d["seed"], "decor.seed", 0, std::numeric_limits<uint32_t>::max()));
    if (!d.contains("lakes")) return;
    // An empty list is accepted and means the same as leaving the field out.
    const json& lakes = List(d["lakes"], "decor.lakes", 0, L::kMaxLakes, "lakes");
    for (size_t i = 0; i < lakes.size(); ++i) {
        const std::string at = "decor.lakes[" + std::to_string(i) + "]";
        const json& obj = Object(lakes[i], at, {"centre", "radius"});
        const glm::vec2 c = Point(Need(obj, "centre", at), at + ".centre");
        MapLake lake{{c.x, 0.f, c.y},
                     Number(Need(obj, "radius", at), at + ".radius", 0.0, L::kMaxLakeRadius)};
        if (lake.radius <= 0.f) throw FieldError(at + ".radius", "must be positive");
        m.lakes.push_back(lake);
    }
}
}  // namespace

// Fills a local map section by section. The first bad field throws, so just one fault is reported
// and a half-read map is never returned.
std::optional<MapData> MapData::Parse(const std::string& text, const std::string& label,
                                      std::string* error) {
    std::string why;
    // The readers pass around references into this document, so it has to outlive all of them.
    const auto root = ParseJsonText(text, L::kMaxDepth, &why);
    if (!root) {
        if (error) *error = label + ": not valid JSON: " + why;
        return std::nullopt;
    }
    MapData m;
    try {
        const json& r =
            Object(*root, "", {"name", "path", "platforms", "camera", "theme", "decor"});
        const json& name = Need(r, "name", "");
        // The type is tested first because get<std::string>() throws on other types. The limit
        // counts bytes, so an accented letter in UTF-8 takes two or more.
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().size() > L::kMaxNameBytes)
            throw FieldError(
                "name", "must be a string of 1 to " + std::to_string(L::kMaxNameBytes) + " bytes");
        m.name = name.get<std::string>();
        ReadPath(r, m);
        ReadPlatforms(r, m);
        ReadCamera(r, m);
        ReadTheme(r, m);
        ReadDecor(r, m);
    } catch (const FieldError& e) {
        // A file that holds just [1] fails with an empty field and reads "the map must be an
        // object" after the label.
        if (error)
            *error = label + (e.field.empty() ? ": the map " : ": field \"" + e.field + "\" ") +
                     e.what();
        return std::nullopt;
    } catch (const json::exception& e) {
        // Exceptions from the JSON library itself carry no field path, so only their own text
        // follows the label.
        if (error) *error = label + ": " + e.what();
        return std::nullopt;
    }
    return m;
}

}  // namespace Zorvat
