// The support towers in a whole match, through the scenario runner: every support type applies
// its ability on Grove, and the snapshots show it (tests/scenarios/support_towers.json).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/scenario/ScenarioRunner.h"

using nlohmann::json;

TEST(SupportScenario, EverySupportTowerAppliesItsAbility) {
    const auto path =
        std::filesystem::path(ZORVAT_SOURCE_DIR) / "tests" / "scenarios" / "support_towers.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream out, err;
    ASSERT_EQ(Zorvat::App::RunScenarioText(text.str(), "support_towers.json", out, err), 0)
        << err.str();

    // The first snapshot of each phase in which its tower's ability shows.
    std::map<std::string, std::string> seen;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const json l = json::parse(line);
        if (l.value("do", "") != "snapshot") continue;
        const std::string label = l.value("label", "");
        auto note = [&](const std::string& what) { seen.emplace(what, label); };
        for (const json& t : l.value("towers", json::array())) {
            const json& a = t["abilities"];
            if (a.value("blacksmithBuff", 0.0) > 0) note("Blacksmith");
            if (a.value("wellBuff", 0.0) > 0) note("Well");
            if (a.value("isClone", false)) note("Trickery");
            // Nova and Vapor fire no shots: their damage is their ability's.
            const std::string type = t["type"];
            if ((type == "Nova" || type == "Vapor") && t["stats"]["damageDealt"].get<double>() > 0)
                note(type);
        }
        for (const json& c : l.value("creeps", json::array())) {
            const json& d = c["debuffs"];
            if (d["polarBuff"].get<int>() > 0) note("Polar");
            if (d["incantationBuff"][0].get<double>() > 0) note("Incantation");
            if (d["novaBuff"][0].get<double>() > 0) note("Nova slow");
        }
    }
    // The buffs stand before any creep comes; the rest in their own phase of the script.
    EXPECT_EQ(seen["Blacksmith"], "buffs");
    EXPECT_EQ(seen["Well"], "buffs");
    for (const std::string kind : {"Trickery", "Vapor", "Nova", "Polar", "Incantation"})
        EXPECT_EQ(seen[kind].substr(0, kind.size()), kind) << kind << ": " << seen[kind];
    EXPECT_EQ(seen["Nova slow"].substr(0, 4), "Nova");
}
