// Element summons in whole matches through the scenario runner: a Classic player summons the
// Fire boss at wave 1 and kills it with towers, then builds a Fire tower; a boss's lap costs 3
// lives and grants nothing; Classic and Express players take all six elements to level 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"

using nlohmann::json;

namespace {

// Plays scenario scripts inside the test process and checks the JSON lines they print. A script
// comes from tests/scenarios through RunFile or is built in code by AllElementsSteps; either way
// RunScript hands it to the runner and collects status, errors and parsed lines in a ScriptRun.
// Tests then pick a line by position with Step or by label with Labelled. Positions are tied to
// the scripts, so adding or removing a step in a scenario file shifts the numbers used here.
constexpr const char* kElements[6] = {"Water", "Fire", "Nature", "Earth", "Light", "Darkness"};

struct ScriptRun {
    int status = -1;
    std::vector<json> lines;
    std::string err;
    // Counts output lines from zero. at() throws when the run printed too few lines, which fails
    // the test instead of reading past the end.
    const json& Step(int n) const { return lines.at(static_cast<size_t>(n)); }
    // Gives the first line with the label, or null when there is none, so callers assert on it
    // before use. The pointer leads into lines and is good only while this ScriptRun lives.
    const json* Labelled(const std::string& label) const {
        for (const json& l : lines)
            if (l.value("label", "") == label) return &l;
        return nullptr;
    }
};

// Every line that is not blank must be JSON, since parse throws on anything else.
ScriptRun RunScript(const std::string& text) {
    std::ostringstream out, err;
    ScriptRun r;
    r.status = Zorvat::App::RunScenarioText(text, "elements.json", out, err);
    r.err = err.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.lines.push_back(json::parse(line));
    return r;
}

ScriptRun RunFile(const std::string& name) {
    std::ifstream f(std::filesystem::path(ZORVAT_SOURCE_DIR) / "tests" / "scenarios" / name);
    std::stringstream text;
    text << f.rdbuf();
    return RunScript(text.str());
}

TEST(ElementScenario, ClassicFireBossAtWaveOneKilledByTowersThenAFireTower) {
    const ScriptRun r = RunFile("classic_fire_boss.json");
    ASSERT_EQ(r.status, 0) << r.err;
    // The refusal before any boss has been killed; step 18 expects an empty result once Fire is
    // owned.
    EXPECT_EQ(r.Step(3)["result"], "the tower's element is not owned yet");
    const json& summon = r.Step(12);
    EXPECT_EQ(summon["message"], "");
    EXPECT_EQ(summon["mana"], 1);
    ASSERT_TRUE(summon["boss"].is_number());
    // A second summon while the first boss is alive is turned down and costs nothing: mana stays
    // at 1.
    EXPECT_EQ(r.Step(13)["message"], "Cannot summon more than one boss");
    EXPECT_EQ(r.Step(13)["mana"], 1);

    const json* walking = r.Labelled("walking");
    ASSERT_NE(walking, nullptr);
    EXPECT_EQ((*walking)["boss"]["element"], "Fire");
    EXPECT_EQ((*walking)["boss"]["level"], 1);
    EXPECT_EQ((*walking)["boss"]["HP"], 1000.0);
    // Ties the boss in the snapshot to the one this summon made.
    EXPECT_EQ((*walking)["boss"]["instanceID"], summon["boss"]);

    const json* killed = r.Labelled("killed");
    ASSERT_NE(killed, nullptr);
    EXPECT_TRUE((*killed)["boss"].is_null());
    EXPECT_EQ((*killed)["elements"]["Fire"], 1);
    EXPECT_EQ((*killed)["elements"]["Water"], 0);
    EXPECT_EQ(r.Step(18)["result"], "");

    const json* built = r.Labelled("fire tower");
    ASSERT_NE(built, nullptr);
    bool fireTower = false;
    // Looks for at least one Fire tower, as the towers that killed the boss may stand in the same
    // list.
    for (const json& t : (*built)["towers"]) fireTower = fireTower || t["type"] == "Fire";
    EXPECT_TRUE(fireTower);
}

TEST(ElementScenario, ABossLapTakesThreeLivesAndGrantsNothing) {
    const ScriptRun r = RunFile("classic_boss_lap.json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json* lap = r.Labelled("lap");
    ASSERT_NE(lap, nullptr);
    EXPECT_EQ((*lap)["controller"]["playerLife"], 7);
    // The boss is still reported after its lap, so getting round neither removes it nor raises its
    // element.
    EXPECT_EQ((*lap)["boss"]["element"], "Earth");
    EXPECT_EQ((*lap)["elements"]["Earth"], 0);
}

// Plays waves 1 to `waves` with the kill hook, then summons every element three times, killing
// each boss (Classic) as it walks.
json AllElementsSteps(int waves, bool classic) {
    json steps = json::array();
    steps.push_back({{"do", "cheat"}, {"lives", 1000}, {"startMana", 0}});
    for (int w = 1; w <= waves; ++w) {
        steps.push_back({{"do", "nextWave"}});
        steps.push_back({{"do", "advance"}, {"seconds", 30}});
        steps.push_back({{"do", "kill"}, {"wave", w}});
        steps.push_back({{"do", "advance"}, {"seconds", 1}});
    }
    // Six elements times three rounds is 18 summons at 1 mana each, which is why the final
    // snapshot must show 0.
    steps.push_back({{"do", "cheat"}, {"mana", 18}});
    // The rounds are the outer loop, so every element is summoned once before any is summoned
    // again.
    for (int round = 0; round < 3; ++round)
        for (const char* e : kElements) {
            steps.push_back({{"do", "summon"}, {"element", e}});
            // Classic refuses a summon while a boss is alive, so each one has to die before the
            // next step. Express gets its levels without a kill.
            if (classic) {
                steps.push_back({{"do", "snapshot"}, {"label", "boss"}, {"sections", {"boss"}}});
                // The boss is addressed as wave 0; the ordinary waves above start at 1.
                steps.push_back({{"do", "kill"}, {"wave", 0}});
            }
        }
    steps.push_back({{"do", "snapshot"}, {"label", "all"}, {"sections", {"elements", "mana"}}});
    return steps;
}

TEST(ElementScenario, ClassicAndExpressGainAllSixElementsToLevelThree) {
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "Classic" : "Express");
        const json script = {{"setup",
                              {{"map", "grove"},
                               {"mode", classic ? "Classic" : "Express"},
                               {"difficulty", "Easy"},
                               {"seed", 5}}},
                             {"steps", AllElementsSteps(15, classic)}};
        const ScriptRun r = RunScript(script.dump());
        ASSERT_EQ(r.status, 0) << r.err;
        for (const json& l : r.lines)
            if (l.value("do", "") == "summon") {
                // Checked for each summon, so a refusal shows up at its own step and not just as a
                // low level at the end.
                EXPECT_EQ(l["message"], "") << l.dump();
            }
        const json* all = r.Labelled("all");
        ASSERT_NE(all, nullptr);
        for (const char* e : kElements) EXPECT_EQ((*all)["elements"][e], 3) << e;
        EXPECT_EQ((*all)["mana"], 0);
    }
}

}  // namespace
