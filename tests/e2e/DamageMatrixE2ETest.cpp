// The damage-type matrix in a real match, through the real binary: what each damage type takes
// off each armour type, for the scenario's damage hook (the typed damage path debuff ticks use)
// and for a tower's own attacks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/e2e/RunBinary.h"

using nlohmann::json;

namespace {

constexpr std::array<const char*, 7> kTypes = {"Composite", "Water", "Fire",    "Nature",
                                               "Earth",     "Light", "Darkness"};
// Armour row, damage column: the multiplier as the design's table prints it.
constexpr std::array<std::array<float, 7>, 7> kMatrix = {{
    {1, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f},
    {1, 1, 0.5f, 1, 1, 1, 2},
    {1, 2, 1, 0.5f, 1, 1, 1},
    {1, 1, 2, 1, 0.5f, 1, 1},
    {1, 1, 1, 2, 1, 0.5f, 1},
    {1, 1, 1, 1, 2, 1, 0.5f},
    {1, 0.5f, 1, 1, 1, 2, 1},
}};

int TypeIndex(const std::string& name) {
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (name == kTypes[i]) return static_cast<int>(i);
    return -1;
}

std::vector<json> RunScript(const json& script) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zorvat_matrix_" + std::to_string(getpid()) + ".json"))
                                 .string();
    std::ofstream(path) << script.dump();
    const BinaryRun run = RunZorvat("--headless --scenario " + path);
    std::filesystem::remove(path);
    EXPECT_EQ(run.status, 0) << run.out;
    std::vector<json> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

// Calls the first `waves` waves, then hits every creep of each wave with 10 of every damage
// type and checks the HP each hit took against the table.
void CheckDamageHook(const std::string& mode, int waves) {
    json steps = json::array();
    for (int w = 0; w < waves; ++w) steps.push_back({{"do", "nextWave"}});
    steps.push_back({{"do", "advance"}, {"seconds", 1}});
    steps.push_back({{"do", "snapshot"}, {"label", "creeps"}, {"sections", {"creeps"}}});
    for (int w = 1; w <= waves; ++w)
        for (const char* type : kTypes)
            steps.push_back({{"do", "damage"}, {"wave", w}, {"amount", 10}, {"damageType", type}});
    const json script = {{"setup", {{"map", "grove"}, {"mode", mode}, {"difficulty", "Normal"}}},
                         {"steps", steps}};
    const std::vector<json> lines = RunScript(script);

    std::map<int, int> armourOf;  // creep instance id -> armour type
    std::set<int> armoursSeen;
    int checked = 0;
    for (const json& line : lines) {
        if (line.value("do", "") == "snapshot")
            for (const json& c : line["creeps"]) {
                armourOf[c["instanceID"]] = TypeIndex(c["armorType"]);
                armoursSeen.insert(TypeIndex(c["armorType"]));
            }
        if (line.value("do", "") != "damage") continue;
        const int step = line["step"];
        const int damage = TypeIndex(script["steps"][step - 1]["damageType"]);
        for (const json& hit : line["creeps"]) {
            const int armour = armourOf.at(hit["instanceID"]);
            const float lost = hit["HPBefore"].get<float>() - hit["HP"].get<float>();
            EXPECT_NEAR(lost, 10 * kMatrix[armour][damage], 1e-3)
                << kTypes[damage] << " damage on " << kTypes[armour] << " armour";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

// Classic's first six waves wear the six elements' armour.
TEST(DamageMatrixE2E, DamageHookFollowsTheMatrixOnEveryElementArmour) {
    CheckDamageHook("Classic", 7);
}

// Express opens with Composite armour.
TEST(DamageMatrixE2E, DamageHookFollowsTheMatrixOnCompositeArmour) {
    CheckDamageHook("Express", 1);
}

// A Light tower's attacks on wave 1's Earth creeps do half its damage; an Arrow's (Composite)
// full damage.
TEST(DamageMatrixE2E, TowerAttacksFollowTheMatrix) {
    for (const auto& [id, element, factor] :
         {std::tuple{0, "", 1.f}, std::tuple{6, "Light", 0.5f}}) {
        SCOPED_TRACE(id);
        json cheat = {{"do", "cheat"}, {"gold", 5000}};
        if (*element) cheat["elements"] = {{element, 1}};
        const json script = {
            {"setup", {{"map", "grove"}, {"mode", "Classic"}, {"difficulty", "Normal"}}},
            {"steps",
             {cheat,
              {{"do", "tap"}, {"platform", 0}, {"tile", 5}},
              {{"do", "build"}, {"id", id}},
              {{"do", "build"}, {"id", id}},
              {{"do", "advance"}, {"seconds", 3}},
              {{"do", "nextWave"}},
              {{"do", "advance"}, {"seconds", 25}},
              {{"do", "snapshot"}, {"label", "end"}, {"sections", {"creeps", "towers"}}}}}};
        const std::vector<json> lines = RunScript(script);
        ASSERT_FALSE(lines.empty());
        const json* snap = nullptr;
        for (const json& l : lines)
            if (l.value("do", "") == "snapshot") snap = &l;
        ASSERT_NE(snap, nullptr);
        ASSERT_EQ((*snap)["towers"].size(), 1u);
        const json& tower = (*snap)["towers"][0];
        const float shots = tower["stats"]["shotsFired"].get<float>();
        const float dealt = tower["stats"]["damageDealt"].get<float>();
        ASSERT_GT(shots, 0);
        // Every creep the tower has hurt but not killed lost a whole number of hits.
        const float hit = tower["damage"].get<float>() * factor;
        for (const json& c : (*snap)["creeps"]) {
            const float lost = c["fullHP"].get<float>() - c["HP"].get<float>();
            if (c["dead"].get<bool>() || lost <= 0) continue;
            const float hits = lost / hit;
            EXPECT_NEAR(hits, std::round(hits), 1e-3) << "lost " << lost << " at " << hit;
        }
        // What the tower dealt is what the matrix lets through, never more.
        EXPECT_GT(dealt, 0);
        EXPECT_LE(dealt, shots * hit + 1e-3);
    }
}
