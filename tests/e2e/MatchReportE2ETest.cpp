// The match report against the match it describes, through the real binary and the program's
// own start path: towers, kills, damage, leaks and score agree with the match's snapshots and
// result line, a replay's report equals the live match's, and the store keeps the last 20.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/scenario/ScenarioRunner.h"
#include "engine/storage/Store.h"
#include "game/meta/MatchReportRecorder.h"
#include "tests/e2e/RunBinary.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("zorvat_report_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

json LastJsonLine(const std::string& out) {
    json last;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) last = std::move(j);
    }
    return last;
}

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

json StepLine(const std::string& out, const std::string& label) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && (j.value("label", "") == label || j.value("do", "") == label))
            return j;
    }
    return json();
}

}  // namespace

// Three Arrows on Grove, one sold, through the first wave: the report's tower numbers are the
// towers' own, and its gold is what the snapshots saw: the cheat's start, the builds, the sale,
// the interest, and bounty for the rest.
TEST(MatchReportE2E, TowersKillsDamageGoldAndScoreAreTheMatchs) {
    const fs::path dir = TempDir("towers");
    const json script = {
        {"setup", {{"map", "grove"}, {"mode", "Classic"}, {"difficulty", "Normal"}}},
        {"steps",
         {{{"do", "cheat"}, {"gold", 3000}},
          {{"do", "tap"}, {"platform", 0}, {"tile", 5}},
          {{"do", "tap"}, {"platform", 0}, {"tile", 6}},
          {{"do", "build"}, {"id", 0}},
          {{"do", "tap"}, {"platform", 0}, {"tile", 7}},
          {{"do", "build"}, {"id", 0}},
          {{"do", "advance"}, {"seconds", 3}},
          {{"do", "snapshot"}, {"label", "beforeSell"}, {"sections", {"gold"}}},
          {{"do", "sell"}},
          {{"do", "nextWave"}},
          {{"do", "advance"}, {"seconds", 70}},
          {{"do", "snapshot"},
           {"label", "end"},
           {"sections", {"towers", "score", "gold", "controller", "report"}}}}}};
    std::ofstream(dir / "s.json") << script.dump();
    const BinaryRun run = RunZorvat("--headless --scenario " + (dir / "s.json").string());
    ASSERT_EQ(run.status, 0) << run.out;
    const json snap = StepLine(run.out, "end");
    ASSERT_TRUE(snap.contains("report")) << run.out.substr(0, 400);
    const json& report = snap["report"];

    double damage = 0;
    int kills = 0, shots = 0;
    for (const json& t : snap["towers"]) {
        damage += t["stats"]["damageDealt"].get<double>();
        kills += t["stats"]["kills"].get<int>();
        shots += t["stats"]["shotsFired"].get<int>();
    }
    ASSERT_GT(kills, 0);
    EXPECT_EQ(report["towersBuilt"], 3);
    EXPECT_EQ(report["towersSold"], 1);
    EXPECT_EQ(snap["towers"].size(), 2u);
    ASSERT_EQ(report["towerTypes"].size(), 1u);
    const json& arrows = report["towerTypes"][0];
    EXPECT_EQ(arrows["name"], "Arrow");
    EXPECT_EQ(arrows["built"], 3);
    EXPECT_EQ(arrows["sold"], 1);
    // The sold tower had not fired yet: the live towers' numbers are all of it.
    EXPECT_EQ(arrows["kills"], kills);
    EXPECT_EQ(arrows["shots"], shots);
    EXPECT_NEAR(arrows["damage"].get<double>(), damage, 1e-6 * damage);
    EXPECT_NEAR(report["totalDamage"].get<double>(), damage, 1e-6 * damage);
    EXPECT_EQ(report["finalScore"], snap["score"]);
    ASSERT_GE(report["wavesCleared"].get<int>(), 1);
    const json& wave1 = report["waves"][0];
    EXPECT_EQ(wave1["wave"], 1);
    EXPECT_EQ(wave1["element"], "Earth");
    EXPECT_EQ(wave1["ability"], "None");
    EXPECT_EQ(wave1["killPoints"].get<int>() + wave1["clearBase"].get<int>() +
                  wave1["clearBonus"].get<int>() + wave1["finalBonus"].get<int>(),
              wave1["score"].get<int>());

    const json& gold = report["gold"];
    const int built = StepLine(run.out, "build")["gold"];  // after the first build
    const int beforeSell = StepLine(run.out, "beforeSell")["gold"];
    const int afterSell = StepLine(run.out, "sell")["gold"];
    EXPECT_EQ(gold["start"], 3000);
    EXPECT_EQ(gold["spent"], 3000 - beforeSell) << "two builds before any kill";
    EXPECT_GT(3000, built);
    EXPECT_EQ(gold["sales"], afterSell - beforeSell);
    EXPECT_GT(gold["sales"].get<int>(), 0);
    EXPECT_EQ(gold["interest"], snap["controller"]["interestGained"]);
    EXPECT_EQ(gold["end"], snap["gold"]);
    EXPECT_EQ(gold["other"], 0);
    EXPECT_GT(gold["bounty"].get<int>(), 0);
    // Nothing else moved the gold: the kills' bounty and the waves' bonus are the rest.
    EXPECT_EQ(gold["bounty"].get<int>() + gold["waveBonus"].get<int>(),
              snap["gold"].get<int>() - 3000 + (3000 - beforeSell) - (afterSell - beforeSell) -
                  snap["controller"]["interestGained"].get<int>());
    fs::remove_all(dir);
}

// A whole match takes about a minute in the sanitizer build on a small machine: the limit only
// catches a hang.
constexpr int kWholeMatchSeconds = 300;

// A whole bot match: the report agrees with the result line, its lives lost are the leaks, its
// damage by tower type sums to the match's, its gold and score add up, its marks are the
// element levels; the replay of the match writes the same report.
TEST(MatchReportE2E, BotMatchAndItsReplayWriteTheSameReport) {
    const fs::path dir = TempDir("bot");
    const std::string zr = (dir / "m.zr").string();
    const BinaryRun live = RunZorvat(
        "--headless --bot builder --map ruins --mode Express --difficulty Easy --seed 3 --record " +
            zr + " --report " + (dir / "live.json").string(),
        kWholeMatchSeconds);
    ASSERT_EQ(live.status, 0) << live.out;
    const json result = LastJsonLine(live.out);
    const json report = ReadJson(dir / "live.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["finished"].get<bool>());
    EXPECT_EQ(report["wavesCleared"], result["waves"]);
    EXPECT_EQ(report["finalScore"], result["score"]);
    EXPECT_EQ(report["lives"], result["lives"]);
    EXPECT_EQ(report["won"], result["result"] == "won");
    EXPECT_EQ(report["map"], "Ruins");
    EXPECT_EQ(report["mode"], "Express");

    ASSERT_FALSE(report["waves"].empty());
    int lost = report["leaksInWaveOn"];
    int previous = report["waves"][0]["lives"].get<int>() + report["waves"][0]["leaks"].get<int>();
    const int startLives = previous;
    for (const json& w : report["waves"]) {
        // Between two cleared waves lives only fall by what leaked (no life is gained here).
        EXPECT_LE(w["lives"].get<int>(), previous);
        previous = w["lives"];
        lost += w["leaks"].get<int>();
    }
    EXPECT_EQ(lost, startLives - report["lives"].get<int>());
    double sum = 0;
    for (const json& t : report["towerTypes"]) sum += t["damage"].get<double>();
    EXPECT_GT(sum, 0);
    EXPECT_DOUBLE_EQ(sum, report["totalDamage"].get<double>());

    // Gold: Express starts with 600; every coin came from a named source; the interest is the
    // controller's own count.
    const json& gold = report["gold"];
    EXPECT_EQ(gold["start"], 600);
    EXPECT_EQ(gold["other"], 0);
    EXPECT_GT(gold["bounty"].get<int>(), gold["interest"].get<int>());
    EXPECT_GT(gold["interest"].get<int>(), 0);
    EXPECT_EQ(gold["interest"], report["interestGold"]);
    EXPECT_EQ(gold["start"].get<int>() + gold["bounty"].get<int>() + gold["waveBonus"].get<int>() +
                  gold["interest"].get<int>() + gold["sales"].get<int>() - gold["spent"].get<int>(),
              gold["end"].get<int>());
    // Score: the waves' parts add up to the final score of a won match, the final bonus sits
    // on the last wave and matches the breakdown.
    ASSERT_TRUE(report["won"].get<bool>());
    int parts = 0;
    for (const json& w : report["waves"])
        parts += w["killPoints"].get<int>() + w["clearBase"].get<int>() +
                 w["clearBonus"].get<int>() + w["finalBonus"].get<int>();
    EXPECT_EQ(parts, report["finalScore"].get<int>());
    EXPECT_EQ(report["waves"].back()["finalBonus"].get<int>(),
              report["score"]["total"].get<int>() - report["score"]["beforeBonus"].get<int>());
    // Marks: one element mark for every level held; a boss mark for every summon that went
    // ahead, each also an element gain in Express.
    int levels = 0, elementMarks = 0, bossMarks = 0;
    for (const json& e : report["elements"]) levels += e.get<int>();
    for (const json& m : report["marks"]) (m["kind"] == "boss" ? bossMarks : elementMarks) += 1;
    EXPECT_EQ(elementMarks, levels);
    EXPECT_GT(bossMarks, 0);
    EXPECT_LE(bossMarks, elementMarks);

    const BinaryRun replay =
        RunZorvat("--headless --replay " + zr + " --report " + (dir / "replay.json").string(),
                  kWholeMatchSeconds);
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_EQ(ReadJson(dir / "replay.json"), report);

    const BinaryRun refused =
        RunZorvat("--headless --frames 5 --report " + (dir / "x.json").string());
    EXPECT_EQ(refused.status, 2) << refused.out;
    fs::remove_all(dir);
}

// Every finished match leaves its report in the store, newest first, at most 20, and they are
// there after the game restarts (a new process reading the same store file).
TEST(MatchReportE2E, TheStoreKeepsTheLastTwentyReports) {
    const fs::path dir = TempDir("store");
    for (int match = 0; match < 21; ++match) {
        const json script = {{"setup",
                              {{"map", "grove"},
                               {"mode", "Classic"},
                               {"difficulty", "Normal"},
                               {"dataDir", dir.string()},
                               {"memoryStore", false},
                               {"seed", match + 1}}},
                             {"steps",
                              {{{"do", "cheat"}, {"lives", 1}},
                               {{"do", "nextWave"}},
                               {{"do", "advance"}, {"seconds", 60}}}}};
        std::ofstream(dir / "s.json") << script.dump();
        const BinaryRun run = RunZorvat("--headless --scenario " + (dir / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.out;
        ASSERT_NE(run.out.find("\"gameOverEvents\":1"), std::string::npos) << run.out;
    }
    ASSERT_TRUE(engine::Store::Open(dir.string()));
    const auto reports = Zorvat::MatchReportRecorder::StoredReports();
    engine::Store::UseMemory();
    ASSERT_EQ(reports.size(), 20u);
    for (const json& r : reports) {
        EXPECT_TRUE(r["finished"].get<bool>());
        EXPECT_EQ(r["lives"], 0);
        EXPECT_EQ(r["map"], "Grove");
    }
    fs::remove_all(dir);
}
