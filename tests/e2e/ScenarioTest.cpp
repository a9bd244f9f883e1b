// The scenario runner, in process and through the real binary: scripts are checked before
// anything runs, and the snapshots show what the match did.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"
#include "game/map/AssetPath.h"
#include "game/map/MapData.h"

using nlohmann::json;

namespace {
struct RunResult {
    int status = -1;
    std::vector<json> lines;
    std::string out, err;
};

// Parsing without exceptions yields a discarded value for bad text, so a stray line is reported as
// a failure and the rest are still read. The bad line is left out, which moves the indices of the
// lines behind it.
std::vector<json> Lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) {
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded())
                ADD_FAILURE() << "not a JSON line: " << line;
            else
                lines.push_back(std::move(j));
        }
    return lines;
}

// Takes `json` rather than text, so a script can only be wrong in content here; broken syntax
// needs a direct call to RunScenarioText.
RunResult RunText(const json& script) {
    std::ostringstream out, err;
    RunResult r;
    r.status = Zorvat::App::RunScenarioText(script.dump(), "test.json", out, err);
    r.out = out.str();
    r.err = err.str();
    r.lines = Lines(r.out);
    return r;
}

// A file that cannot be opened gives no text and no error here; the caller notices it when it
// parses or compares the result.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `zorvat --headless --scenario` on a script file.
RunResult RunBinary(const std::filesystem::path& script) {
    // The process id keeps test processes that run at the same time out of each other's files.
    // Calls within one process share the name, so they must follow one another.
    const auto dir =
        std::filesystem::temp_directory_path() / ("zorvat-scenario-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "out.txt", err = dir / "err.txt";
    // Output and errors go to separate files because the tests check that a refused script prints
    // nothing on stdout. The single quotes keep paths with spaces whole.
    const std::string cmd = std::string("'") + ZORVAT_BINARY + "' --headless --scenario '" +
                            script.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    // system() returns a wait status, not the exit code, so it has to be unpacked before it can be
    // compared with 0, 1 or 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    r.lines = Lines(r.out);
    // Both files have been read into `r` by now; removing the folder earlier would lose them.
    std::filesystem::remove_all(dir);
    return r;
}

std::filesystem::path ScriptFile(const std::string& name) {
    return std::filesystem::path(ZORVAT_SOURCE_DIR) / "tests" / "scenarios" / name;
}

// The fixed seed makes each run of a script repeatable, so exact numbers can be expected.
json MatchSetup(const std::string& map = "grove") {
    return {{"map", map}, {"mode", "Classic"}, {"difficulty", "Normal"}, {"seed", 7}};
}

// Returns the first line with the label, or null if there is none, so callers assert on it before
// use. The pointer leads into `r.lines` and holds only while that result is alive and unchanged.
const json* SnapshotLabelled(const RunResult& r, const std::string& label) {
    for (const json& l : r.lines)
        if (l.value("label", "") == label) return &l;
    return nullptr;
}
}  // namespace

// Whatever is wrong, the runner says which step and what, exits 2 and runs nothing: not even
// the valid steps before the broken one.
TEST(Scenario, MalformedScriptsStopBeforeAnythingRuns) {
    // Placed before the broken step in many cases: if the runner executed steps as it checked
    // them, this one would leave a line in the output.
    const json snap = {{"do", "snapshot"}};
    // Step numbers in the messages count from 1, so a bad step after one snapshot is "step 2".
    const struct {
        json steps;
        json setup;
        std::string message;
    } cases[] = {
        {json::array({snap, {{"do", "jump"}}}), MatchSetup(), "step 2: unknown action \"jump\""},
        {json::array({snap, snap, {{"do", "advance"}}}), MatchSetup(),
         "step 3: advance needs exactly one of \"seconds\" and \"frames\""},
        {json::array({{{"do", "advance"}, {"seconds", 1}, {"secs", 2}}}), MatchSetup(),
         "step 1: unknown field \"secs\""},
        {json::array({snap, {{"do", "tap"}, {"platform", 0}, {"tile", 20}}}), MatchSetup(),
         "step 2: field \"tile\" must be between 0 and 19"},
        {json::array({{{"do", "cheat"}, {"elements", {{"Fire", 4}}}}}), MatchSetup(),
         "step 1: field \"elements.Fire\" must be between 0 and 3"},
        {json::array({snap, {{"do", "summon"}, {"element", "Aether"}}}), MatchSetup(),
         "step 2: field \"element\" must be one of Water, Fire, Nature, Earth, Light, Darkness"},
        {json::array({snap, {{"do", "summon"}}}), MatchSetup(),
         "step 2: summon needs an \"element\""},
        {json::array({snap}),
         {{"difficulty", "Brutal"}},
         "setup: field \"difficulty\" must be one of Easy, Normal, Hard, VeryHard, Insane"},
        {json::array({snap}), {{"map", 7}}, "setup: field \"map\" must be between 0 and 4"},
        {json::array({snap, 5}), MatchSetup(), "step 2: must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult r = RunText({{"setup", c.setup}, {"steps", c.steps}});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Empty output is what proves that the valid steps ahead of the bad one did not run.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // A script with neither setup nor steps is refused with the same status.
    EXPECT_EQ(RunText(json::object()).status, 2);
    std::ostringstream out, err;
    // Passed as raw text, since a `json` value cannot represent an unfinished document.
    EXPECT_EQ(Zorvat::App::RunScenarioText("{\"steps\": [", "cut.json", out, err), 2);
    EXPECT_NE(err.str().find("cut.json: not valid JSON"), std::string::npos) << err.str();
}

// The match starts as the play-setup screen leaves it; cheats, pause and time scale show in
// the snapshots exactly as asked.
TEST(Scenario, SnapshotsShowSetupCheatsAndTime) {
    json setup = MatchSetup("lava");
    setup["mode"] = "Express";
    const RunResult r = RunText(
        {{"setup", setup},
         {"steps",
          {{{"do", "snapshot"}, {"label", "start"}},
           {{"do", "cheat"}, {"gold", 777}, {"lives", 3}, {"mana", 2}, {"elements", {{"Fire", 2}}}},
           {{"do", "advance"}, {"seconds", 2}},
           {{"do", "pause"}},
           {{"do", "advance"}, {"seconds", 5}},
           {{"do", "snapshot"}, {"label", "paused"}},
           {{"do", "resume"}},
           {{"do", "timeScale"}, {"value", 2}},
           {{"do", "advance"}, {"frames", 60}},
           {{"do", "snapshot"}, {"label", "fast"}}}}});
    ASSERT_EQ(r.status, 0) << r.err;
    // One setup line, ten step lines and the closing line.
    ASSERT_EQ(r.lines.size(), 12u);
    EXPECT_EQ(r.lines[0]["scene"], "Zorvat_level_2");
    EXPECT_EQ(r.lines.back()["done"], true);

    const json* start = SnapshotLabelled(r, "start");
    ASSERT_NE(start, nullptr);
    // Express without development mode: 600 gold and two free picks.
    EXPECT_EQ((*start)["gold"], 600);
    EXPECT_EQ((*start)["startMana"], 2);
    EXPECT_EQ((*start)["controller"]["playerLife"], 10);
    EXPECT_EQ((*start)["controller"]["gameState"], "Play");
    EXPECT_EQ((*start)["elements"]["Fire"], 0);

    const json* paused = SnapshotLabelled(r, "paused");
    ASSERT_NE(paused, nullptr);
    // These cheats were made before two seconds of play, so the values also show that nothing was
    // earned, spent or lost in that time.
    EXPECT_EQ((*paused)["gold"], 777);
    EXPECT_EQ((*paused)["mana"], 2);
    EXPECT_EQ((*paused)["controller"]["playerLife"], 3);
    EXPECT_EQ((*paused)["controller"]["gameState"], "Pause");
    EXPECT_EQ((*paused)["elements"]["Fire"], 2);
    EXPECT_EQ((*paused)["elements"]["Water"], 0);
    // Paused, five seconds asked for are one frame and no game time.
    EXPECT_EQ(r.lines[5]["advanced"], 0.0);
    EXPECT_EQ((*paused)["frame"].get<int>(), r.lines[3]["frame"].get<int>() + 1);

    const json* fast = SnapshotLabelled(r, "fast");
    ASSERT_NE(fast, nullptr);
    // 60 frames of 1/60 s at double speed make 2.0 seconds of game time.
    EXPECT_NEAR(r.lines[9]["advanced"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ((*fast)["controller"]["gameState"], "Play");
}

// Loads the same map file separately and compares it with what the step lists. Matching totals
// show that no tile is missing, and the last tile of the last platform would differ if the order
// did.
TEST(Scenario, TilesListEveryPlatformInGridOrder) {
    const RunResult r = RunText({{"setup", MatchSetup("spiral")}, {"steps", {{{"do", "tiles"}}}}});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/spiral.json"), nullptr);
    ASSERT_TRUE(map.has_value());
    const json& platforms = r.lines.at(1)["platforms"];
    ASSERT_EQ(platforms.size(), map->platforms.size());
    size_t count = 0;
    // Summed over the platforms, because the map gives its tile centres as one flat list.
    for (const json& p : platforms) count += p["tiles"].size();
    EXPECT_EQ(count, map->AllTileCenters().size());
    const glm::vec3 last = map->platforms.back().TileCenters().back();
    // A listed tile is a pair of ground coordinates, x and then z, so index 1 is compared with z
    // and not with the height.
    EXPECT_NEAR(platforms.back()["tiles"].back()[0].get<float>(), last.x, 1e-4f);
    EXPECT_NEAR(platforms.back()["tiles"].back()[1].get<float>(), last.z, 1e-4f);
}

// Gives the script as a value that a test can alter, such as its map, before running it. A missing
// file reads as no text and makes parse throw, which fails the test.
json ScriptJson(const std::string& name) {
    return json::parse(Slurp(ScriptFile(name)));
}

// Gathers events from all the snapshots in order. A snapshot shows only events that no earlier one
// has shown, so the sizes of these lists can be taken as counts for the match.
std::vector<json> EventsNamed(const RunResult& r, const std::string& name) {
    std::vector<json> out;
    for (const json& l : r.lines)
        if (l.contains("events"))
            for (const json& e : l["events"])
                if (e["event"] == name) out.push_back(e);
    return out;
}

// On every map, wave 1 of Classic with no tower: the creeps walk whole laps (40 to 60 s at the
// map's creep speed), each arrival costs one life, the tenth takes the last one, and the loss
// sequence runs once while the creeps walk on.
TEST(Scenario, ClassicWaveOneWithoutTowersIsLostOnEveryMap) {
    for (const char* map : {"grove", "lava", "ruins", "spiral", "ice"}) {
        SCOPED_TRACE(map);
        // Read again for each map, so a change made for one cannot carry over to the next.
        json script = ScriptJson("classic_wave1_no_tower.json");
        script["setup"]["map"] = map;
        const RunResult r = RunText(script);
        ASSERT_EQ(r.status, 0) << r.err;

        const json* walking = SnapshotLabelled(r, "walking");
        ASSERT_NE(walking, nullptr);
        ASSERT_FALSE((*walking)["creeps"].empty());
        // With no tower on the map nothing can hurt a creep, so each must still have its full
        // health, and it must have reached at least waypoint 1.
        for (const json& c : (*walking)["creeps"]) {
            EXPECT_EQ(c["waveID"], 1);
            EXPECT_EQ(c["HP"], c["fullHP"]);
            EXPECT_GE(c["waypointID"].get<int>(), 1);
        }
        // The spawner counts waves from 0 while creeps carry numbers from 1, so this is the same
        // wave as the waveID 1 above.
        EXPECT_EQ((*walking)["spawn"]["currentWaveID"], 0);
        EXPECT_EQ((*walking)["controller"]["gameStarted"], true);

        const auto lives = EventsNamed(r, "life");
        // Normal starts with 10 lives and each arrival takes one. An eleventh event would mean
        // that arrivals still cost lives after the loss.
        ASSERT_EQ(lives.size(), 10u);
        for (const json& e : lives) EXPECT_EQ(e["value"], -1);
        // Event frames count from the start of the match at 60 a second. The first life therefore
        // goes between frames 2400 and 3600.
        const double firstLap = lives.front()["frame"].get<double>() / 60.0;
        EXPECT_GE(firstLap, 40.0);
        EXPECT_LE(firstLap, 60.0);

        const json* lost = SnapshotLabelled(r, "lost");
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(r.lines[4]["stopped"], true);
        EXPECT_EQ((*lost)["controller"]["playerLife"], 0);
        EXPECT_EQ((*lost)["controller"]["gameState"], "Over");
        EXPECT_EQ((*lost)["controller"]["HasLostALife"], true);
        // The state turns Over on the tenth arrival itself.
        EXPECT_EQ((*lost)["frame"], lives.back()["frame"]);

        const auto overs = EventsNamed(r, "gameOver");
        // Exactly one, although creeps keep arriving while the loss sequence waits and after it.
        ASSERT_EQ(overs.size(), 1u);
        EXPECT_EQ(overs[0]["win"], false);
        // Two seconds of game time after the last life, as the loss sequence waits.
        EXPECT_NEAR((overs[0]["frame"].get<double>() - lives.back()["frame"].get<double>()) / 60.0,
                    2.0, 0.1);

        // Taken later than the loss, to show that the life count stays at 0 and does not go
        // negative as more creeps arrive.
        const json* after = SnapshotLabelled(r, "after");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ((*after)["controller"]["playerLife"], 0);
        EXPECT_FALSE((*after)["creeps"].empty());  // arrivals are ignored now, they walk on
        // The closing line has its own count of game over events, which must agree with the
        // journal.
        EXPECT_EQ(r.lines.back()["gameOverEvents"], 1);
    }
}

// The same seed and script give the same lines.
TEST(Scenario, ReplaysAreIdentical) {
    // Comparing the raw text covers each number and the order of the fields. Both runs share one
    // process, so state left behind by the first match would show up in the second.
    json script = ScriptJson("classic_wave1_no_tower.json");
    script["setup"]["map"] = "ruins";
    EXPECT_EQ(RunText(script).out, RunText(script).out);
}

// The real program: `zorvat --headless --scenario FILE` with the exit statuses of the runner.
TEST(Scenario, TheBinaryRunsScriptsAndRefusesBrokenOnes) {
    // A whole match through the real program, checked first by its closing line and then in full
    // against the in-process output.
    const RunResult good = RunBinary(ScriptFile("classic_wave1_no_tower.json"));
    EXPECT_EQ(good.status, 0) << good.err;
    ASSERT_FALSE(good.lines.empty()) << good.out;
    EXPECT_EQ(good.lines.back()["done"], true);
    EXPECT_EQ(good.lines.back()["gameOverEvents"], 1);
    // The program prints what the runner prints in process.
    EXPECT_EQ(good.out, RunText(ScriptJson("classic_wave1_no_tower.json")).out);

    // The bad action is the third step, so empty output again shows that the two before it were
    // not run.
    const RunResult bad = RunBinary(ScriptFile("malformed_step.json"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("step 3: unknown action \"build_tower\""), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty()) << bad.out;
}

// A touch on a Grove tile selects its centre; building an Arrow there charges its 75 gold and
// the snapshot shows the tower on that tile.
TEST(Scenario, TapAndBuildPutATowerOnTheTile) {
    const RunResult r = RunText(ScriptJson("grove_build_arrow.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[1]["result"], "Select a Build Point First");
    // The refused attempt costs nothing: the gold is still the 250 that the match began with.
    EXPECT_EQ(r.lines[1]["gold"], 250);

    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    ASSERT_TRUE(map.has_value());
    // Taken from the map file, so the position the runner reports is checked against the source
    // and not against itself.
    const glm::vec3 tile = map->platforms[0].TileCenters()[5];
    const json& tap = r.lines[2];
    EXPECT_EQ(tap["isBuildPoint"], true);
    EXPECT_EQ(tap["select"], true);
    ASSERT_EQ(tap["buildPoints"].size(), 1u);
    // Selected points are pairs of x and z, while the tower's position further down has three
    // parts with z at index 2. The tolerance allows for the trip through JSON.
    EXPECT_NEAR(tap["buildPoints"][0][0].get<float>(), tile.x, 1e-4f);
    EXPECT_NEAR(tap["buildPoints"][0][1].get<float>(), tile.z, 1e-4f);

    const json& build = r.lines[3];
    EXPECT_EQ(build["result"], "");
    // 250 less the 75 for the Arrow.
    EXPECT_EQ(build["gold"], 175);
    // Building uses up the selected point, and the selection moves to the new tower, whose
    // instance id is 1.
    EXPECT_TRUE(build["buildPoints"].empty());
    EXPECT_EQ(build["selectedTowers"], json::array({1}));

    const json* built = SnapshotLabelled(r, "built");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ((*built)["gold"], 175);
    ASSERT_EQ((*built)["towers"].size(), 1u);
    const json& tower = (*built)["towers"][0];
    EXPECT_EQ(tower["instanceID"], 1);
    EXPECT_EQ(tower["type"], "Arrow");
    EXPECT_EQ(tower["level"], 1);
    // The snapshot names the tile by the same platform and tile numbers that a tap takes.
    EXPECT_EQ(tower["tile"], json({{"platform", 0}, {"tile", 5}}));
    EXPECT_NEAR(tower["position"][0].get<float>(), tile.x, 1e-4f);
    EXPECT_NEAR(tower["position"][2].get<float>(), tile.z, 1e-4f);
    EXPECT_EQ((*built)["controller"]["ActiveTowerCount"], 1);
    EXPECT_EQ((*built)["controller"]["TowerMaxCount"], 1);

    // The built tower was selected; once built, touching it again lets it go.
    EXPECT_EQ(r.lines[6]["isTower"], true);
    EXPECT_EQ(r.lines[6]["tower"], 1);
    EXPECT_EQ(r.lines[6]["select"], false);
}

// The id 3 is well formed, so the check before the run accepts it; only the running match can tell
// that no such tower stands. That is why the status is 1, a step that failed, and not the 2 of a
// refused script.
TEST(Scenario, TappingATowerThatIsNotThereFailsTheStep) {
    const RunResult r =
        RunText({{"setup", MatchSetup()}, {"steps", {{{"do", "tap"}, {"tower", 3}}}}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("step 1: there is no tower with instance id 3"), std::string::npos)
        << r.err;
}
