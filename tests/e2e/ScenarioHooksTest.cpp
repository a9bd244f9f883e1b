// The scenario runner's checking aids: the damage and kill hooks, nextWave's answer, the
// `until` conditions with their frame limit, the snapshot filter, and scenarios in the window.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"
#include "game/catalogue/DamageTable.h"

using nlohmann::json;

namespace {

struct ScriptRun {
    int status = -1;
    std::vector<json> lines;
    std::string out, err;
};

std::vector<json> ParseLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

ScriptRun RunSteps(const json& steps, json setup = json::object()) {
    setup.merge_patch(
        {{"map", "grove"}, {"mode", "Classic"}, {"difficulty", "Normal"}, {"seed", 7}});
    std::ostringstream out, err;
    ScriptRun r;
    r.status = Zorvat::App::RunScenarioText(json{{"setup", setup}, {"steps", steps}}.dump(),
                                            "hooks.json", out, err);
    r.out = out.str();
    r.err = err.str();
    r.lines = ParseLines(r.out);
    return r;
}

json Tap(int platform, int tile) {
    return {{"do", "tap"}, {"platform", platform}, {"tile", tile}};
}

std::vector<json> EventsNamed(const json& snapshot, const std::string& name) {
    std::vector<json> out;
    for (const json& e : snapshot["events"])
        if (e["event"] == name) out.push_back(e);
    return out;
}

}  // namespace

// Kill and damage go through the creep's own damage path: the armour's multiplier, death,
// bounty into gold (with a gold event); nextWave says whether the call was taken.
TEST(ScenarioHooks, KillAndDamageUseTheGamesDamagePath) {
    const ScriptRun r = RunSteps(json::array({
        {{"do", "nextWave"}},
        {{"do", "nextWave"}},
        {{"do", "advance"}, {"seconds", 3}},
        {{"do", "snapshot"}, {"sections", {"creeps", "gold"}}, {"wave", 1}},
        {{"do", "kill"}, {"creep", 0}},
        {{"do", "damage"}, {"creep", 1}, {"amount", 10}, {"damageType", "Light"}},
        {{"do", "kill"}, {"wave", 1}},
        {{"do", "snapshot"}, {"sections", {"creeps", "events", "gold"}}},
        {{"do", "kill"}, {"creep", 0}},
    }));
    ASSERT_EQ(r.status, 1) << r.err;  // the last kill: creep 0 is no longer alive
    EXPECT_NE(r.err.find("step 9: there is no live creep with instance id 0"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.lines[1]["taken"], true);
    EXPECT_EQ(r.lines[2]["taken"], false);
    EXPECT_EQ(r.lines[2]["answer"]["reason"], "a wave is still spawning");

    const json& before = r.lines[4];
    ASSERT_GE(before["creeps"].size(), 3u);
    std::set<std::string> keys;
    for (const auto& el : before.items()) keys.insert(el.key());
    EXPECT_EQ(keys, (std::set<std::string>{"step", "do", "frame", "time", "creeps", "gold"}));
    const json& first = before["creeps"][0];
    EXPECT_EQ(first["waveID"], 1);
    ASSERT_TRUE(first["bounty"].is_array());
    const int bounty = first["bounty"][0];
    EXPECT_GT(bounty, 0);
    const int gold = before["gold"];

    const json& kill = r.lines[5];
    EXPECT_EQ(kill["killed"], 1);
    EXPECT_EQ(kill["creeps"][0]["dead"], true);
    EXPECT_EQ(kill["gold"], gold + bounty);

    // Light on the creep's armour, through the matrix.
    const json& damage = r.lines[6]["creeps"][0];
    const float mul = Assets::TowerDefinitions::DamageTable::GetModifier(4, 5);  // Earth, Light
    ASSERT_EQ(before["creeps"][1]["armorType"], "Earth");
    EXPECT_FLOAT_EQ(damage["HPBefore"].get<float>() - damage["HP"].get<float>(), 10.f * mul);
    EXPECT_EQ(damage["dead"], false);

    // The whole wave: every creep alive of wave 1, and nothing else.
    const json& wave = r.lines[7];
    EXPECT_EQ(wave["killed"].get<size_t>(), before["creeps"].size() - 1);
    for (const json& c : wave["creeps"]) EXPECT_EQ(c["dead"], true);
    const json& after = r.lines[8];
    for (const json& c : after["creeps"]) EXPECT_EQ(c["dead"], true);
    const auto golds = EventsNamed(after, "gold");
    ASSERT_FALSE(golds.empty());
    EXPECT_EQ(golds.back()["value"], after["gold"]);
    EXPECT_EQ(golds.back()["change"], bounty);
}

// Each condition stops the advance on the first frame it holds (something new since the step
// began); the frame limit ends it otherwise, saying it did not stop.
TEST(ScenarioHooks, AdvanceUntilEachConditionOrTheFrameLimit) {
    json arrows = json::array({{{"do", "cheat"}, {"gold", 5000}}});
    for (int t : {4, 5, 6, 7}) arrows.push_back(Tap(0, t));
    arrows.push_back(Tap(1, 0));
    arrows.push_back(Tap(1, 1));
    arrows.push_back({{"do", "build"}, {"id", 0}});
    json steps = arrows;
    for (const json& s : json::array({
             {{"do", "advance"}, {"until", "towerBuilt"}},
             {{"do", "advance"}, {"until", "lifeLost"}, {"frames", 30}},
             {{"do", "nextWave"}},
             {{"do", "advance"}, {"until", "towerFired"}, {"seconds", 30}},
             {{"do", "advance"}, {"seconds", 16}},
             {{"do", "damage"}, {"wave", 1}, {"amount", 95}},
             {{"do", "advance"}, {"until", "waveCleared"}, {"seconds", 120}},
             {{"do", "advance"}, {"until", "waveSpawned"}, {"seconds", 120}},
             {{"do", "advance"}, {"until", "interestPaid"}, {"seconds", 60}},
             {{"do", "snapshot"}, {"sections", {"events"}}},
         }))
        steps.push_back(s);
    const ScriptRun r = RunSteps(steps, {{"lives", 100}});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t base = arrows.size();  // line index of the first step after the build
    // The journal event that made each one hold is raised on the frame it stopped.
    auto raisedOn = [](const json& events, const std::string& name, int frame) {
        for (const json& e : events)
            if (e["event"] == name && e["frame"] == frame) return true;
        return false;
    };
    const json& events = r.lines[base + 10]["events"];
    struct Row {
        size_t line;
        const char* event;
    };
    for (const Row& row :
         {Row{1, "towerBuilt"}, Row{7, "waveCleared"}, Row{8, "newWave"}, Row{9, "interest"}}) {
        SCOPED_TRACE(row.event);
        const json& line = r.lines[base + row.line];
        EXPECT_EQ(line["stopped"], true);
        EXPECT_TRUE(raisedOn(events, row.event, line["frame"])) << line;
    }
    // Shots are counted, not listed; the first comes soon after the wave is called.
    const json& fired = r.lines[base + 4];
    EXPECT_EQ(fired["stopped"], true);
    EXPECT_LT(fired["frames"].get<int>(), 600);
    // Nothing leaks before the first wave: the frame limit ends the step.
    const json& limit = r.lines[base + 2];
    EXPECT_EQ(limit["stopped"], false);
    EXPECT_EQ(limit["frames"], 30);

    // Without towers the first creep to finish its lap costs a life.
    const ScriptRun leak = RunSteps(json::array({{{"do", "nextWave"}},
                                                 {{"do", "advance"}, {"until", "lifeLost"}},
                                                 {{"do", "snapshot"}, {"sections", {"events"}}}}));
    ASSERT_EQ(leak.status, 0) << leak.err;
    EXPECT_EQ(leak.lines[2]["stopped"], true);
    EXPECT_TRUE(raisedOn(leak.lines[3]["events"], "life", leak.lines[2]["frame"]));
}

// A filter cuts a snapshot to what is asked; what is read once (events, messages, log) and was
// left out waits for the next snapshot that shows it. Snapshot keys that do not exist fail the
// step; a screenshot is refused headless before anything runs.
TEST(ScenarioHooks, SnapshotFilterAndStash) {
    const ScriptRun r = RunSteps(json::array({
        Tap(0, 5),
        Tap(0, 6),
        {{"do", "build"}, {"id", 0}},
        {{"do", "advance"}, {"until", "towerBuilt"}},
        {{"do", "snapshot"}, {"sections", {"towers"}}, {"tower", 2}},
        {{"do", "snapshot"}, {"sections", {"events", "gold"}}},
        {{"do", "snapshot"}, {"sections", {"events"}}},
        {{"do", "snapshot"}, {"sections", {"nothing"}}},
    }));
    ASSERT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("a snapshot has no section \"nothing\" (it has frame, time, timeScale,"),
              std::string::npos)
        << r.err;
    const json& towers = r.lines[5];
    ASSERT_EQ(towers["towers"].size(), 1u);
    EXPECT_EQ(towers["towers"][0]["instanceID"], 2);
    EXPECT_FALSE(towers.contains("gold"));
    const json& events = r.lines[6];
    EXPECT_EQ(EventsNamed(events, "towerBuilt").size(), 2u);  // kept from the step before
    EXPECT_EQ(EventsNamed(events, "gold").front()["change"], -150);
    EXPECT_TRUE(r.lines[7]["events"].empty());

    const ScriptRun shot = RunSteps(json::array({{{"do", "screenshot"}, {"file", "x.png"}}}));
    EXPECT_EQ(shot.status, 2);
    EXPECT_NE(shot.err.find("step 1: screenshot needs the window (run without --headless)"),
              std::string::npos)
        << shot.err;
}

// The same script in the window prints the same lines as headless, frame for frame, and a
// screenshot step writes the frame shown.
TEST(ScenarioHooks, ScenariosRunInTheWindowAndTakeScreenshots) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    char tmpl[] = "/tmp/zorvat-scenario-window-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string png = (dir / "shot.png").string();
    json steps = json::array({Tap(0, 5),
                              {{"do", "build"}, {"id", 0}},
                              {{"do", "nextWave"}},
                              {{"do", "advance"}, {"seconds", 1.5}},
                              {{"do", "snapshot"}, {"sections", {"creeps", "towers", "gold"}}}});
    const json setup = {{"map", "grove"}, {"difficulty", "Normal"}, {"seed", 3}};
    std::ofstream(dir / "plain.json") << json{{"setup", setup}, {"steps", steps}}.dump();
    steps.push_back({{"do", "screenshot"}, {"file", png}});
    std::ofstream(dir / "shot.json") << json{{"setup", setup}, {"steps", steps}}.dump();

    auto run = [&](const std::string& args) {
        const std::string out = (dir / "out.txt").string();
        // The X client libraries keep memory to the end of the process (see ScreenshotTest).
        const std::string cmd = "cd '" + dir.string() +
                                "' && timeout 120 env ASAN_OPTIONS=detect_leaks=0 " + args +
                                " > '" + out + "' 2>/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return std::make_pair(status, text.str());
    };
    const std::string bin = ZORVAT_BINARY;
    const auto headless = run(bin + " --headless --scenario plain.json");
    const auto window =
        run("xvfb-run -a -s \"-screen 0 1280x720x24\" " + bin + " --scenario plain.json");
    ASSERT_EQ(headless.first, 0);
    ASSERT_EQ(window.first, 0);
    EXPECT_EQ(window.second, headless.second);

    const auto shot =
        run("xvfb-run -a -s \"-screen 0 1280x720x24\" " + bin + " --scenario shot.json");
    ASSERT_EQ(shot.first, 0) << shot.second;
    EXPECT_NE(shot.second.find("\"do\":\"screenshot\",\"file\":\"" + png + "\""),
              std::string::npos);
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    std::set<uint32_t> colours;
    SDL_LockSurface(img);
    for (int y = 0; y < img->h; y += 4) {
        const auto* row = static_cast<const uint32_t*>(img->pixels) + y * img->pitch / 4;
        for (int x = 0; x < img->w; x += 4) colours.insert(row[x]);
    }
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
    EXPECT_GT(colours.size(), 20u);  // a drawn map, not a cleared screen
    std::filesystem::remove_all(dir);
}
