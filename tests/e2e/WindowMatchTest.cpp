// Every way of starting a match in the window shows it as a player sees it, and a recording
// asked for is written: a person's recorded match, a replay and a scenario in the window all
// show the interface; a recording without anyone to play it is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunBinary.h"
#include "WindowRun.h"

namespace {
using namespace window_run;
using nlohmann::json;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<json> JsonLines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line, nullptr, false));
    return out;
}

}  // namespace

// --record headless needs a bot to play; it is refused before anything runs, and no file
// appears.
TEST(WindowMatch, HeadlessRecordingWithoutABotIsRefused) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.File("person.zr");
    const BinaryRun r = RunZorvat("--headless --record " + file, 30);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("--record headless needs a --bot"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A person's match in the window with --record writes a whole replay file, which plays back.
TEST(WindowMatch, PersonsWindowMatchIsRecorded) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.File("person.zr"), png = dir.File("person.png");
    const std::string cmd = InXvfb("--record " + file + " --no-tutorials --seed 5 --screenshot " +
                                   png + " --frames 40 >/dev/null 2>&1");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto lines = JsonLines(ReadAll(file));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().value("format", ""), "zorvat-replay");
    EXPECT_EQ(lines.front().value("bot", "?"), "");
    EXPECT_EQ(lines.front().value("seed", 0), 5);
    EXPECT_TRUE(lines.back().value("end", false));
    EXPECT_GE(lines.back().value("frames", 0), 40);
    EXPECT_TRUE(HudShows(Load(png)));
    const BinaryRun replay = RunZorvat("--headless --replay " + file, 60);
    EXPECT_EQ(replay.status, 0) << replay.out;
    EXPECT_NE(replay.out.find("\"replay\":\"matched\""), std::string::npos) << replay.out;
}

// A replay watched in the window shows the HUD as the match it records did, and still matches.
TEST(WindowMatch, ReplayInTheWindowShowsTheInterface) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.File("bot.zr"), png = dir.File("replay.png");
    const BinaryRun rec =
        RunZorvat("--headless --bot builder --seed 2 --until-wave 1 --record " + file, 60);
    ASSERT_EQ(rec.status, 0) << rec.out;
    const std::string cmd =
        InXvfb("--replay " + file + " --screenshot " + png + " --frames 30 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("\"replay\":\"matched\""), std::string::npos) << out;
    const Picture shot = Load(png);
    ASSERT_EQ(shot.w, 1280) << IMG_GetError();
    EXPECT_TRUE(HudShows(shot));
}

// A scenario in the window shows the interface as a match does: the HUD is drawn and the
// summon panel's notices reach the script's messages.
TEST(WindowMatch, ScenarioInTheWindowShowsTheInterface) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string png = dir.File("scenario.png");
    // Classic's fifth wave pays the first mana; the kill hook clears each wave, at forty times
    // the game's speed so the window's frames are few.
    json steps =
        json::array({{{"do", "cheat"}, {"lives", 500}}, {{"do", "timeScale"}, {"value", 40}}});
    for (int wave = 1; wave <= 5; ++wave) {
        steps.push_back({{"do", "nextWave"}});
        steps.push_back({{"do", "advance"}, {"seconds", 20}});
        steps.push_back({{"do", "kill"}, {"wave", wave}});
        steps.push_back({{"do", "advance"}, {"seconds", 1}});
    }
    steps.push_back({{"do", "snapshot"}, {"sections", {"mana", "messages"}}});
    steps.push_back({{"do", "screenshot"}, {"file", png}});
    const json script = {
        {"setup", {{"map", "grove"}, {"mode", "Classic"}, {"difficulty", "Normal"}, {"seed", 3}}},
        {"steps", steps}};
    std::ofstream(dir.File("mana.json")) << script.dump();
    const std::string out = dir.File("out.txt");
    const std::string cmd =
        InXvfb("--scenario " + dir.File("mana.json") + " >" + out + " 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out);
    const auto lines = JsonLines(ReadAll(out));
    ASSERT_GE(lines.size(), 3u);
    const json& snapshot = lines[lines.size() - 3];
    ASSERT_EQ(snapshot.value("do", ""), "snapshot") << snapshot.dump();
    EXPECT_EQ(snapshot.value("mana", 0), 1);
    const std::vector<std::string> messages =
        snapshot.value("messages", std::vector<std::string>{});
    EXPECT_NE(std::find(messages.begin(), messages.end(), "You have received 1 Mana!"),
              messages.end())
        << snapshot.dump();
    EXPECT_TRUE(HudShows(Load(png)));
}
