// Map files come from outside the program (mods, shared files): every bad one is refused with
// a message naming the file, the field and the rule, and nothing is read that could hang, wrap
// or overflow.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/map/MapData.h"

using nlohmann::json;
using Zorvat::MapData;

namespace {

// Feeds bad maps to MapData and checks both the refusal and its message. Field cases take the
// grove map as JSON, alter it and pass it as text through ErrorOf, which expects Parse to fail and
// returns the message; the syntax cases give ErrorOf raw text instead. The last two tests cover
// what comes before parsing: which names lead to a map file, and which files LoadFile is willing
// to read. Grove itself must stay valid, or a case could be refused for something other than its
// own change.
json Grove() {
    std::ifstream in(MapData::FilePath("grove"));
    return json::parse(in);
}

// One way to spoil a map. `change` gets the document by reference, so it can edit a field or, as
// the last case does, replace the whole map.
struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::vector<std::string> mentions;  // every one must be in the message
};

std::string ErrorOf(const std::string& text) {
    std::string error;
    // A failure is reported at this line whichever case caused it, so the loops set a SCOPED_TRACE
    // with the case's name.
    EXPECT_FALSE(MapData::Parse(text, "bad.json", &error).has_value());
    return error;
}

}  // namespace

TEST(MapBadInput, EveryBadFieldIsRefusedWithItsRule) {
    // Many values are picked to slip past a check made after a conversion. 107374183 * 20 is
    // 2147483660, just over the largest 32-bit int; 4294967297 is 2^32 + 1 and wraps to 1, which
    // would be a valid size; 46341 squared is 2147488281, again past int. The limits must
    // therefore be applied to the number as it stands in the JSON.
    const Case cases[] = {
        {"tree count that overflows trees * 20",
         [](json& j) { j["decor"]["trees"] = 107374183; },
         {"\"decor.trees\"", "0 to 2000"}},
        {"tree count that takes minutes",
         [](json& j) { j["decor"]["trees"] = 50000000; },
         {"\"decor.trees\"", "0 to 2000"}},
        {"waypoint far away",
         [](json& j) {
             // The second coordinate is within the limits, so the message has to name index 0.
             j["path"]["waypoints"][3] = {1e9, -16.5};
         },
         {"\"path.waypoints[3][0]\"", "between -200 and 200"}},
        {"waypoint that is inf as a float",
         [](json& j) {
             // 1e308 is a finite double but becomes infinite as a float.
             j["path"]["waypoints"][0] = {1e308, 1};
         },
         {"\"path.waypoints[0][0]\"", "between -200 and 200"}},
        {"waypoint at seconds per frame",
         [](json& j) { j["path"]["waypoints"][5][1] = 1e7; },
         {"\"path.waypoints[5][1]\""}},
        {"size that wraps to 1",
         [](json& j) { j["platforms"][0]["size"][0] = 4294967297ull; },
         {"\"platforms[0].size[0]\"", "1 to 64"}},
        {"size of 2^63",
         [](json& j) { j["platforms"][0]["size"][1] = 9223372036854775808ull; },
         {"\"platforms[0].size[1]\"", "1 to 64"}},
        {"size past int",
         [](json& j) { j["platforms"][1]["size"][0] = 2147483648ll; },
         {"\"platforms[1].size[0]\"", "1 to 64"}},
        {"grid whose tile count overflows",
         [](json& j) {
             // Both sides are too long; the message names the first.
             j["platforms"][0]["size"] = {46341, 46341};
         },
         {"\"platforms[0].size[0]\"", "1 to 64"}},
        {"more tiles than a map holds",
         [](json& j) {
             // Each platform alone is within 64 by 64, and the first already uses up all 4096
             // tiles, so the second is the one named.
             for (auto& p : j["platforms"]) p["size"] = {64, 64};
         },
         {"\"platforms[1].size\"", "4096 tiles"}},
        {"too many platforms",
         [](json& j) {
             while (j["platforms"].size() < 65) j["platforms"].push_back(j["platforms"][0]);
         },
         {"\"platforms\"", "1 to 64 platforms"}},
        {"loop point that wraps",
         [](json& j) { j["path"]["loopPoint"] = 4294967297ull; },
         {"\"path.loopPoint\"", "before the last"}},
        {"negative decor seed",
         [](json& j) { j["decor"]["seed"] = -1; },
         {"\"decor.seed\"", "0 to 4294967295"}},
        {"yaw that is inf as a float",
         [](json& j) { j["platforms"][2]["yaw"] = 1e308; },
         {"\"platforms[2].yaw\"", "between -360 and 360"}},
        {"path width that is inf as a float",
         [](json& j) { j["path"]["width"] = 1e300; },
         {"\"path.width\"", "between 0 and 20"}},
        {"camera start that is a number",
         [](json& j) { j["camera"]["start"] = 5; },
         {"\"camera.start\"", "must be an object"}},
        {"decor that is a string",
         [](json& j) { j["decor"] = "x"; },
         {"\"decor\"", "must be an object"}},
        {"unknown top-level field",
         [](json& j) { j["colour"] = "#ffffff"; },
         {"\"colour\"", "not a field"}},
        {"unknown platform field",
         [](json& j) { j["platforms"][4]["height"] = 2; },
         {"\"platforms[4].height\"", "not a field"}},
        {"lake far away",
         [](json& j) {
             // The first coordinate, 0, is fine, so the message must point to index 1 of the
             // centre.
             j["decor"]["lakes"] = {{{"centre", {0, 5e3}}, {"radius", 1}}};
         },
         {"\"decor.lakes[0].centre[1]\""}},
        {"start focus outside the bounds",
         [](json& j) {
             j["camera"]["start"]["focus"] = {100, 0};
         },
         {"\"camera.start.focus\""}},
        {"map that is a list", [](json& j) { j = json::array({1}); }, {"must be an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grove is read afresh for each case, so changes do not add up.
        json j = Grove();
        c.change(j);
        const std::string error = ErrorOf(j.dump());
        // Position 0 makes this a prefix test: the message has to open with the name that was
        // given to Parse.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

// What the parser saw: where it stopped and what it expected, never just "not JSON".
TEST(MapBadInput, BrokenTextSaysWhereParsingStopped) {
    const std::string grove = Grove().dump(2);
    struct TextCase {
        const char* name;
        std::string text;
        std::vector<std::string> mentions;
    };
    // The byte order mark of little-endian UTF-16.
    std::string utf16 = "\xff\xfe";
    // Each ASCII character is followed by a zero byte. It is added as a char because a "\0"
    // literal would count as an empty string and append nothing.
    for (char ch : std::string("{\"name\": 1}")) utf16 += std::string(1, ch) + '\0';
    // Columns count from 1. On the third line the second comma is character 14; in the nested text
    // the 17th bracket is the first past 16 levels; 1e400 begins at character 34 and is too large
    // for a double.
    const TextCase cases[] = {
        {"truncated", grove.substr(0, 200), {"line ", "column", "unexpected end of input"}},
        {"error on the third line",
         "{\n  \"name\": \"x\",\n  \"path\": [1,,2]\n}",
         {"line 3, column 14", "unexpected ','"}},
        {"not UTF-8", "{\"name\": \"\xff\xfe\"}", {"line 1, column", "UTF-8", "\\xff"}},
        {"UTF-16", utf16, {"UTF-16"}},
        {"nested 100000 deep",
         std::string(100000, '[') + std::string(100000, ']'),
         {"line 1, column 17", "nested more than 16 levels"}},
        {"empty", "", {"line 1, column 1"}},
        {"number past a double",
         "{\"name\": \"x\", \"decor\": {\"trees\": 1e400}}",
         {"line 1, column 34", "number overflow parsing '1e400'"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.rfind("bad.json: not valid JSON: ", 0), 0u) << error;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error;
    }
    // A megabyte of bad name is cut in the message.
    json j = Grove();
    // 1 << 20 is 1048576 characters. The text is longer than LoadFile accepts, but ErrorOf goes
    // straight to Parse, so the name itself gets judged.
    j["decor"][std::string(1 << 20, 'q')] = 1;
    const std::string error = ErrorOf(j.dump());
    // The shortened name ends in dots and still has its closing quote.
    EXPECT_NE(error.find("qqq...\""), std::string::npos);
    EXPECT_LT(error.size(), 300u);
}

// Only the game's own map names are looked up; a path in a name never reaches the disk.
TEST(MapBadInput, MapNamesAreOnlyTheKnownOnes) {
    // The match is exact: a capital letter or an added ".json" is enough to make a name unknown.
    for (const char* name : {"../../../../etc/x", "grove/../grove", "Grove", "", "grove.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MapData::FilePath(name), "");
        std::string error;
        EXPECT_FALSE(MapData::Load(name, &error).has_value());
        EXPECT_NE(error.find("unknown map"), std::string::npos) << error;
        EXPECT_NE(error.find("grove, lava, ruins, spiral, ice"), std::string::npos) << error;
    }
    // A known name loads, and the error pointer may be null.
    EXPECT_TRUE(MapData::Load("ice", nullptr).has_value());
}

// A map file of the player's own is a regular file of bounded size: a FIFO, a device, a folder
// or a huge file is refused at once, without reading it.
TEST(MapBadInput, OnlyRegularFilesOfBoundedSizeAreRead) {
    // mkdtemp writes the final name over the X's, so this must be an array of its own and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zorvat-mapfile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string fifo = (dir / "pipe.json").string();
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so LoadFile has to refuse it without waiting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.json").string();
    // 2 << 20 is 2097152 bytes, twice the limit. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(big) << std::string(2 << 20, ' ');
    const std::string good = (dir / "mine.json").string();
    std::ofstream(good) << Grove().dump();

    struct FileCase {
        std::string path;
        const char* mentions;
    };
    // /dev/zero never comes to an end, so it has to be refused for its kind, not for its length.
    const FileCase cases[] = {{fifo, "not a regular file"},
                              {"/dev/zero", "not a regular file"},
                              {dir.string(), "not a regular file"},
                              {big, "larger than 1048576 bytes"},
                              {(dir / "missing.json").string(), "cannot open the file"}};
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_FALSE(MapData::LoadFile(c.path, &error).has_value());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // LoadFile opens its message with the full path, where Parse used the name it was given.
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::string error;
    // The same map under a name the game does not know is accepted, since LoadFile goes by path
    // and not by the list of known names.
    EXPECT_TRUE(MapData::LoadFile(good, &error).has_value()) << error;
    std::filesystem::remove_all(dir);
}
