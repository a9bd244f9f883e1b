// The bot and replays through the real binary: a short bot match plays to its end, the same
// seed gives the same checksums, a recording replays exactly, an edited recording is caught at
// the wave it changes, and a damaged one is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunBinary.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> JsonLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

std::vector<std::string> Checksums(const std::vector<json>& lines) {
    std::vector<std::string> sums;
    for (const json& j : lines)
        if (j.contains("wave")) sums.push_back(j["checksum"]);
    return sums;
}

struct BotRuns : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/zorvat-bot-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Express on Easy: the shortest match (thirty waves).
const std::string kMatch =
    "--headless --bot builder --map grove --mode Express --difficulty Easy --seed 5";
}  // namespace

TEST_F(BotRuns, PlaysAShortMatchAndReadsTheAnswers) {
    // Fifteen waves: short enough for the sanitizer build, long enough for summons and upgrades.
    const BinaryRun r = RunZorvat(kMatch + " --until-wave 15");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_FALSE(lines.empty());
    const json& last = lines.back();
    ASSERT_TRUE(last.contains("result")) << r.out;
    for (const char* key : {"waves", "score", "gameSeconds", "wallSeconds", "speedup"})
        EXPECT_TRUE(last.contains(key)) << key;
    EXPECT_TRUE(last["result"] == "unfinished" || last["result"] == "lost") << last;
    EXPECT_GE(last["waves"].get<int>(), 10) << "the bot holds for ten waves at least";
    EXPECT_LE(last["worstRefusalRun"].get<int>(), 3) << "it does not insist on refused commands";
    const auto sums = Checksums(lines);
    EXPECT_EQ(static_cast<int>(sums.size()), last["waves"].get<int>());
    for (const json& j : lines) {
        if (!j.contains("wave")) continue;
        for (const char* key :
             {"lives", "gold", "mana", "elements", "towers", "kills", "leaks", "score", "checksum",
              "element", "ability", "clearSeconds", "leakSeconds", "livesLost", "networth"})
            EXPECT_TRUE(j.contains(key)) << key;
        // What it owns is worth at least the gold it holds; a wave walks before it is cleared.
        EXPECT_GE(j["networth"].get<int>(), j["gold"].get<int>());
        EXPECT_GT(j["clearSeconds"].get<double>(), 0.0);
        EXPECT_GT(j["leakSeconds"].get<double>(), 0.0);
    }
    for (const char* key : {"towerMix", "elements", "endWave"})
        EXPECT_TRUE(last.contains(key)) << key;
    EXPECT_FALSE(last["towerMix"].empty()) << "towers stand at the end";
}

// The best strategy wins where the earlier planner lost (Grove Classic at wave 32 and Express at
// wave 29, Lava Express on Easy at wave 26) and where the earlier Lava map was lost (Classic
// Normal seed 4 at wave 33, Classic Easy seed 1 at wave 51): whole matches through the bot start.
TEST_F(BotRuns, ThePlannerWinsWhereItLost) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole matches: run in the normal build";
#endif
    const struct {
        const char *map, *mode, *difficulty;
        int seed, waves;
    } kMatches[] = {{"grove", "Classic", "Normal", 1, 55},
                    {"grove", "Express", "Normal", 1, 30},
                    {"lava", "Express", "Normal", 1, 30},
                    {"lava", "Classic", "Normal", 4, 55},
                    {"lava", "Classic", "Easy", 1, 55}};
    for (const auto& m : kMatches) {
        const std::string what = std::string(m.map) + " " + m.mode + " " + m.difficulty + " seed " +
                                 std::to_string(m.seed);
        const BinaryRun r =
            RunZorvat(std::string("--headless --bot planner --map ") + m.map + " --mode " + m.mode +
                      " --difficulty " + m.difficulty + " --seed " + std::to_string(m.seed));
        ASSERT_EQ(r.status, 0) << r.out;
        const auto lines = JsonLines(r.out);
        ASSERT_FALSE(lines.empty()) << what;
        EXPECT_EQ(lines.back()["result"], "won") << what << ": " << lines.back();
        EXPECT_EQ(lines.back()["waves"], m.waves) << what;
    }
}

TEST_F(BotRuns, SameSeedSameChecksumsAndReplaysMatch) {
    const std::string rec = (dir / "match.zr").string();
    // The first ten waves are plenty to compare, and quick under the sanitizers.
    const std::string part = kMatch + " --until-wave 10";
    const BinaryRun a = RunZorvat(part + " --record " + rec);
    const BinaryRun b = RunZorvat(part);
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    const auto sumsA = Checksums(JsonLines(a.out));
    ASSERT_FALSE(sumsA.empty());
    EXPECT_EQ(sumsA, Checksums(JsonLines(b.out)));

    const BinaryRun replay = RunZorvat("--headless --replay " + rec);
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_EQ(Checksums(JsonLines(replay.out)), sumsA);
    EXPECT_EQ(JsonLines(replay.out).back()["replay"], "matched");

    // Move one build to another tile: the replay stops at the first wave cleared after it.
    std::ifstream in(rec);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    int64_t editedFrame = -1;
    int wavesBefore = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        json j = json::parse(lines[i]);
        if (j.contains("wave")) ++wavesBefore;
        if (j.value("command", "") == "build" && wavesBefore >= 1) {
            j["args"]["points"][0][0] = j["args"]["points"][0][0].get<double>() + 1.5;
            lines[i] = j.dump();
            editedFrame = j["frame"];
            break;
        }
    }
    ASSERT_GE(editedFrame, 0) << "the recording builds after the first wave";
    const std::string edited = (dir / "edited.zr").string();
    {
        std::ofstream out(edited);
        for (const auto& l : lines) out << l << "\n";
    }
    const BinaryRun caught = RunZorvat("--headless --replay " + edited);
    EXPECT_EQ(caught.status, 1) << caught.out;
    const std::string expected = "diverged at wave " + std::to_string(wavesBefore + 1) + ",";
    EXPECT_NE(caught.out.find(expected), std::string::npos) << caught.out;

    // A forged argument is refused when the file is read, naming its line, before any frame.
    for (size_t i = 1; i < lines.size(); ++i) {
        json j = json::parse(lines[i]);
        if (j.value("command", "") != "build") continue;
        j["args"]["id"] = "six";
        lines[i] = j.dump();
        const std::string forged = (dir / "forged.zr").string();
        {
            std::ofstream out(forged);
            for (const auto& l : lines) out << l << "\n";
        }
        const BinaryRun refused = RunZorvat("--headless --replay " + forged);
        EXPECT_EQ(refused.status, 2) << refused.out;
        EXPECT_NE(refused.out.find("line " + std::to_string(i + 1) +
                                   ": command \"build\": argument \"id\" is not a whole number"),
                  std::string::npos)
            << refused.out;
        EXPECT_TRUE(JsonLines(refused.out).empty()) << "nothing ran: " << refused.out;
        break;
    }
}

// A recording that claims more than its playback does: a quit slipped in after the first
// cleared wave stops the match there, and the waves recorded after it were never reached,
// which is a divergence, not a match. An end record before the last record is refused at load.
TEST_F(BotRuns, AReplayThatClearsFewerWavesThanItRecordsDiverges) {
    const std::string rec = (dir / "match.zr").string();
    ASSERT_EQ(RunZorvat(kMatch + " --until-wave 3 --record " + rec).status, 0);
    std::ifstream in(rec);
    std::vector<json> records;
    for (std::string l; std::getline(in, l);) records.push_back(json::parse(l));
    auto write = [&](const std::string& name, const std::vector<json>& rs) {
        const std::string path = (dir / name).string();
        std::ofstream out(path);
        for (const json& r : rs) out << r.dump() << "\n";
        return path;
    };
    // The quit, right after the first cleared wave.
    std::vector<json> quit;
    int64_t firstWaveFrame = -1;
    for (const json& r : records) {
        quit.push_back(r);
        if (r.contains("wave") && firstWaveFrame < 0) {
            firstWaveFrame = r["frame"];
            quit.push_back(
                {{"frame", firstWaveFrame}, {"command", "quit"}, {"args", json::object()}});
        }
    }
    ASSERT_GT(firstWaveFrame, 0);
    quit.back()["commands"] = quit.back()["commands"].get<int>() + 1;
    const BinaryRun stopped = RunZorvat("--headless --replay " + write("quit.zr", quit));
    EXPECT_EQ(stopped.status, 1) << stopped.out;
    EXPECT_NE(stopped.out.find("diverged at wave 2"), std::string::npos) << stopped.out;
    EXPECT_EQ(stopped.out.find("\"matched\""), std::string::npos) << stopped.out;

    // Every checksum zeroed and the end moved to frame 100: refused before anything runs.
    std::vector<json> forged = records;
    for (json& r : forged)
        if (r.contains("checksum")) r["checksum"] = "0000000000000000";
    forged.back()["frames"] = 100;
    const BinaryRun refused = RunZorvat("--headless --replay " + write("forged.zr", forged));
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("the end record's frames 100 come before"), std::string::npos)
        << refused.out;
}

TEST_F(BotRuns, BadInputIsRefused) {
    const std::string damaged = (dir / "damaged.zr").string();
    std::ofstream(damaged) << R"({"format":"zorvat-replay","version":1})"
                           << "\n{";
    const struct {
        std::string args, message;
    } cases[] = {
        {"--headless --replay " + damaged, "line 1: field \"map\" is missing"},
        {"--headless --bot nobody", "unknown bot \"nobody\""},
        {"--headless --bot builder --replay " + damaged, "cannot go together"},
    };
    for (const auto& c : cases) {
        const BinaryRun r = RunZorvat(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    const BinaryRun list = RunZorvat("--bot list");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "planner\nbuilder\nelementalist\n");
}
