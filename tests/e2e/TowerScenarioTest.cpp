// Towers in whole matches through the scenario runner: every tower type reached by building,
// upgrading and combining, firing on the first wave of Grove and killing its creeps; the
// upgrade, combine and sell steps with their answers and gold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/types/TowerType.h"

using nlohmann::json;

namespace {

using Assets::TowerDefinitions::_TowerType;

constexpr const char* kElementNames[6] = {"Water", "Fire", "Nature", "Earth", "Light", "Darkness"};

struct ScriptRun {
    int status = -1;
    std::vector<json> lines;
    std::string err;
    const json* Labelled(const std::string& label) const {
        for (const json& l : lines)
            if (l.value("label", "") == label) return &l;
        return nullptr;
    }
};

ScriptRun RunSteps(const json& steps, const std::string& difficulty = "Normal") {
    const json script = {
        {"setup", {{"map", "grove"}, {"mode", "Classic"}, {"difficulty", difficulty}, {"seed", 7}}},
        {"steps", steps}};
    std::ostringstream out, err;
    ScriptRun r;
    r.status = Zorvat::App::RunScenarioText(script.dump(), "towers.json", out, err);
    r.err = err.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.lines.push_back(json::parse(line));
    return r;
}

json Tap(int platform, int tile) {
    return {{"do", "tap"}, {"platform", platform}, {"tile", tile}};
}
json Advance(double seconds) {
    return {{"do", "advance"}, {"seconds", seconds}};
}

// The steps that put a tower of `type` on a Grove tile beside the path: the build of its first
// element (or the basic tower), then a combination per further element, each built out.
json Reach(_TowerType type) {
    std::vector<int> elements;
    for (const auto& entry : Assets::TowerDefinitions::TowerDefinitions::GetTowers())
        if (entry->Type() == type) elements = entry->ElementList();
    json steps = json::array();
    steps.push_back({{"do", "cheat"},
                     {"gold", 200000},
                     {"elements",
                      {{"Water", 3},
                       {"Fire", 3},
                       {"Nature", 3},
                       {"Earth", 3},
                       {"Light", 3},
                       {"Darkness", 3}}}});
    steps.push_back(Tap(8, 17));
    int buildId = type == _TowerType::Cannon ? 1 : 0;
    if (type == _TowerType::Periodic)
        buildId = 8;
    else if (!elements.empty())
        buildId = 1 + elements[0];  // Water 2 ... Darkness 7
    steps.push_back({{"do", "build"}, {"id", buildId}});
    steps.push_back(Advance(1.2));
    if (type != _TowerType::Periodic)
        for (size_t i = 1; i < elements.size(); ++i) {
            steps.push_back({{"do", "combine"}, {"element", kElementNames[elements[i] - 1]}});
            steps.push_back(Advance(static_cast<double>(i) + 1.2));
        }
    if (type == _TowerType::Periodic) steps.push_back(Advance(5.0));
    return steps;
}

// The towers that wait on later work to deal damage of their own: Vapor and Nova act only
// through their ability routines, Corrosion and Flooding deal 0 and act through their
// mechanics, and the root line acts through the Root debuff on creeps.
bool WaitsOnMechanics(_TowerType t) {
    return t == _TowerType::Vapor || t == _TowerType::Nova || t == _TowerType::Corrosion ||
           t == _TowerType::Flooding || t == _TowerType::Roots;
}

class EveryTowerType : public ::testing::TestWithParam<int> {};

TEST_P(EveryTowerType, IsReachedAndKillsCreepsOfTheFirstWave) {
    const auto type = static_cast<_TowerType>(GetParam());
    json steps = Reach(type);
    steps.push_back({{"do", "snapshot"}, {"label", "reached"}});
    steps.push_back({{"do", "nextWave"}});
    steps.push_back(Advance(40));
    steps.push_back({{"do", "snapshot"}, {"label", "fired"}});
    const ScriptRun r = RunSteps(steps);
    ASSERT_EQ(r.status, 0) << r.err;
    const json* reached = r.Labelled("reached");
    ASSERT_NE(reached, nullptr);
    ASSERT_EQ((*reached)["towers"].size(), 1u);
    const json& tower = (*reached)["towers"][0];
    EXPECT_EQ(tower["type"], std::string(TowerTypeName(type)));
    EXPECT_EQ(tower["construction"], "None");
    EXPECT_EQ(tower["level"], 1);
    EXPECT_EQ(tower["instanceID"], 1);  // combinations keep the number

    const json& fired = (*r.Labelled("fired"))["towers"][0];
    if (WaitsOnMechanics(type)) return;
    EXPECT_GT(fired["attackCounter"].get<int>(), 0);
    EXPECT_GT(fired["stats"]["damageDealt"].get<double>(), 0);
    EXPECT_GT(fired["stats"]["kills"].get<int>(), 0) << TowerTypeName(type);
}

TEST(TowerScenario, TwoArrowsOnGroveClearTheFirstWave) {
    std::ostringstream out, err;
    const int status = Zorvat::App::RunScenario(
        std::string(ZORVAT_SOURCE_DIR) + "/tests/scenarios/grove_arrows_wave1.json", out, err);
    ASSERT_EQ(status, 0) << err.str();
    ScriptRun r;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(json::parse(line));
    const json& built = *r.Labelled("built");
    const json& cleared = *r.Labelled("cleared");
    EXPECT_EQ(built["gold"], 250 - 2 * 75);
    EXPECT_EQ(cleared["spawn"]["waveClearedCount"], 1);
    EXPECT_EQ(cleared["controller"]["playerLife"], 10);
    int kills = 0;
    for (const json& t : cleared["towers"]) {
        EXPECT_GT(t["stats"]["kills"].get<int>(), 0);
        EXPECT_EQ(t["stats"]["shotsFired"], t["attackCounter"]);
        kills += t["stats"]["kills"].get<int>();
    }
    EXPECT_EQ(kills, 30);
    // Every kill paid its bounty of 2 (interest comes on top).
    EXPECT_GE(cleared["gold"].get<int>(), 100 + 30 * 2);
}

TEST(TowerScenario, UpgradeCombineAndSellStepsAnswerAndCharge) {
    json steps = json::array();
    steps.push_back({{"do", "cheat"}, {"gold", 10000}, {"elements", {{"Water", 3}, {"Fire", 1}}}});
    steps.push_back(Tap(8, 17));
    steps.push_back({{"do", "build"}, {"id", 2}});  // Water, 175
    steps.push_back({{"do", "upgrade"}});           // still being built
    steps.push_back(Advance(1.2));
    for (int i = 0; i < 3; ++i) {
        steps.push_back({{"do", "upgrade"}});
        steps.push_back(Advance(i == 2 ? 3.2 : 1.2));
    }
    steps.push_back({{"do", "upgrade"}});                       // at the top level
    steps.push_back({{"do", "combine"}, {"element", "Fire"}});  // level 4: no combination
    steps.push_back({{"do", "snapshot"}, {"label", "top"}});
    steps.push_back({{"do", "sell"}});
    steps.push_back({{"do", "sell"}});
    const ScriptRun r = RunSteps(steps);
    ASSERT_EQ(r.status, 0) << r.err;
    auto line = [&](size_t step) { return r.lines.at(step); };
    EXPECT_EQ(line(3)["gold"], 10000 - 175);
    EXPECT_EQ(line(4)["result"], "Tower is under construction");
    EXPECT_EQ(line(4)["gold"], 10000 - 175);
    EXPECT_EQ(line(6)["result"], "");
    EXPECT_EQ(line(6)["gold"], 10000 - 175 - 575);
    EXPECT_EQ(line(8)["gold"], 10000 - 175 - 575 - 2250);
    EXPECT_EQ(line(10)["gold"], 10000 - 175 - 575 - 2250 - 6000);
    EXPECT_EQ(line(12)["result"], "Tower cannot be upgraded");
    EXPECT_EQ(line(13)["result"], "Tower cannot be combined");
    EXPECT_EQ(line(13)["gold"], 1000);
    const json& top = (*r.Labelled("top"))["towers"][0];
    EXPECT_EQ(top["level"], 4);
    EXPECT_EQ(top["instanceID"], 1);
    EXPECT_EQ(top["construction"], "None");
    EXPECT_EQ(top["range"], 900);
    EXPECT_EQ(top["aoeRadius"], 200);
    EXPECT_EQ(top["target"], nullptr);
    // A level-4 single sells for 0.9 of its 9000.
    EXPECT_EQ(line(15)["result"], "");
    EXPECT_EQ(line(15)["gold"], 1000 + 8100);
    EXPECT_EQ(line(16)["result"], "Select a Tower First");
    EXPECT_EQ(line(16)["gold"], 1000 + 8100);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTowerType, ::testing::Range(0, 44),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(TowerTypeName(static_cast<_TowerType>(p.param)));
                         });

}  // namespace
