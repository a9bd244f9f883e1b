// The program's front door: options, exit statuses, dumps, the headless summary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunBinary.h"

namespace {

// Runs the built program through RunZorvat with one command line after another and judges it by
// exit status and printed text. Refused command lines must give status 2 and a message naming the
// cause. Accepted ones are judged by the shape of what they print or log: a single line, rows of
// numbers, one JSON array, or one JSON object per line. The tests share no state, so each can run
// alone, and those that need scratch files make them under the temporary directory and remove them
// at the end.
TEST(CommandLineTest, BadInputExitsWithStatusTwo) {
    char tmpl[] = "/tmp/zorvat-cli-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so tmpl has to be a writable array and
    // dir is copied from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string fifo = dir + "/pipe.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it. Only 1e9, the x of the second waypoint, lies outside -200 to 200, hence
    // waypoints[1][0] in the message expected below.
    std::ofstream(dir + "/far.json") << R"({"name": "Far", "path": {"width": 2,
        "loopPoint": 0, "waypoints": [[0, 0], [1e9, -16.5], [3, 3]]}})";
    struct Case {
        std::string args;
        const char* mentions;
    };
    // /dev/zero and the pipe exist but have no end to read to: one yields bytes for ever, the
    // other has no writer. They must be refused for their file type, not for their content.
    const Case cases[] = {
        {"--no-such-option", "Usage"},
        {"--headless --frames 5 --map no-such-map", "--map: no-such-map not in {grove,"},
        {"--headless --frames 5 --map ../../../../any/folder/x", "not in {grove,"},
        {"--headless --frames 5 --map-file /dev/zero", "/dev/zero: not a regular file"},
        {"--headless --frames 5 --map-file " + fifo, "pipe.json: not a regular file"},
        {"--headless --frames 5 --map-file " + dir + "/far.json",
         "far.json: field \"path.waypoints[1][0]\" must be between -200 and 200"},
        {"--headless --frames 5 --map grove --map-file " + dir + "/far.json", "excludes"},
        {"--dump waves --mode Classic --difficulty Impossible", "Usage"},
        {"--dump everything", "Usage"},
        {"--headless --frames 60 --screenshot " + dir + "/out.png",
         "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const BinaryRun r = RunZorvat(c.args, 20);
        // EXPECT rather than ASSERT, so that one failing case skips neither the remaining cases
        // nor the clean-up after the loop.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
    }
    // Has to come before the directory is removed, or it would hold whatever the refused
    // screenshot run had written.
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.png"));
    std::filesystem::remove_all(dir);
}

// A map file of the player's own plays like the game's maps.
TEST(CommandLineTest, MapFileOfThePlayersOwnRuns) {
    const BinaryRun r = RunZorvat("--headless --frames 5 --map-file " +
                                  std::string(ZORVAT_SOURCE_DIR) + "/assets/maps/ice.json");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ice.json, 5 frames"), std::string::npos) << r.out;
}

TEST(CommandLineTest, HeadlessRunPrintsOneSummaryLine) {
    const BinaryRun r = RunZorvat("--headless --frames 30 --seed 3");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("30 frames"), std::string::npos) << r.out;
    // The first newline must also be the last character, which means exactly one line. Empty
    // output would make both sides npos, so it is the search for "30 frames" that rules it out.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

// --frame-log: a header, then one line per frame with its number, three times and the interval.
TEST(CommandLineTest, FrameLogHasALinePerFrame) {
    // The process id keeps test processes running at the same time from writing to one another's
    // log.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zorvat-frames-" + std::to_string(getpid()) + ".log"))
                                 .string();
    const BinaryRun r = RunZorvat("--headless --frames 12 --frame-log " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "# frame sim_us ui_us draw_us interval_us");
    int frames = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long frame = 0;
        double sim = -1, ui = -1, draw = -1, interval = -1;
        ASSERT_TRUE(fields >> frame >> sim >> ui >> draw >> interval) << line;
        // The count goes up before it is compared, so the lines must be numbered 1, 2, 3 and so
        // on, without a gap or a repeat.
        EXPECT_EQ(frame, ++frames);
        if (frames == 1) {
            EXPECT_EQ(interval, 0);  // no frame before it
        } else {
            EXPECT_GT(interval, 0);
        }
        EXPECT_GT(sim, 0);
        EXPECT_EQ(ui, 0);  // headless frames draw nothing
        EXPECT_EQ(draw, 0);
    }
    // A log cut short would pass every check inside the loop; only the total shows the missing
    // lines.
    EXPECT_EQ(frames, 12);
    std::filesystem::remove(path);

    const BinaryRun bad = RunZorvat("--headless --frames 2 --frame-log /nonexistent/dir/f.log");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("cannot write the frame log /nonexistent/dir/f.log"), std::string::npos)
        << bad.out;
}

TEST(CommandLineTest, MatrixDumpIsSevenRowsOfSeven) {
    const BinaryRun r = RunZorvat("--dump matrix");
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Extraction stops at the first thing that is not a number, so a row that began with a
        // text label would count 0 cells and fail.
        std::istringstream cells(line);
        double v;
        int n = 0;
        while (cells >> v) ++n;
        EXPECT_EQ(n, 7) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 7);
}

TEST(CommandLineTest, CatalogueDumpIsAJsonArrayInCatalogueOrder) {
    const BinaryRun r = RunZorvat("--dump catalogue");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    // ASSERT, because indexing entry 38 of a shorter const array below would be undefined
    // behaviour.
    ASSERT_EQ(j.size(), 44u);
    for (size_t i = 0; i < j.size(); ++i) EXPECT_EQ(j[i]["Number"], static_cast<int>(i));
    EXPECT_EQ(j[38]["Name"], "Flamethrower");
    EXPECT_EQ(j[38]["Type"], "FlameThrower");
    // Texts are UTF-8, not escaped.
    EXPECT_NE(r.out.find("that\u2019s good"), std::string::npos);
}

TEST(CommandLineTest, WaveDumpHasOneObjectPerScriptedWave) {
    struct Case {
        const char* mode;
        size_t waves;
    };
    for (Case c : {Case{"Classic", 55}, Case{"Express", 30}}) {
        SCOPED_TRACE(c.mode);
        const BinaryRun r =
            RunZorvat(std::string("--dump waves --difficulty Hard --mode ") + c.mode);
        ASSERT_EQ(r.status, 0);
        std::istringstream in(r.out);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) {
            // Each line is a JSON document of its own. A malformed line makes parse throw, which
            // fails the test.
            const auto j = nlohmann::json::parse(line);
            // n is both the index expected on this line and the number of lines read before it, so
            // Classic must run from 0 to 54 to reach its 55.
            EXPECT_EQ(j["index"], n);
            for (const char* k : {"element", "ability", "hp", "bounty", "mana", "delay"})
                EXPECT_TRUE(j.contains(k)) << k;
            ++n;
        }
        EXPECT_EQ(n, c.waves);
    }
    // The Chaos order depends on the seed, and only on it.
    const auto a = RunZorvat("--dump waves --mode Classic --difficulty Easy --chaos --seed 5");
    const auto b = RunZorvat("--dump waves --mode Classic --difficulty Easy --chaos --seed 5");
    const auto c = RunZorvat("--dump waves --mode Classic --difficulty Easy --chaos --seed 6");
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

}  // namespace
