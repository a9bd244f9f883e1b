// The command-line wave dump and its name parsing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/WaveDump.h"

namespace {

using Zorvat::_Difficulty;
using Zorvat::_GameMode;

// Splits the dump at line breaks and parses each line as its own JSON document. A line break at
// the very end adds no empty entry, but a blank line in between would make the parser throw and
// fail the test.
std::vector<nlohmann::json> Lines(const std::string& dump) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(WaveDumpTest, ClassicNormalFromFirstToLastScriptedWave) {
    const std::string dump = Zorvat::DumpWaves(_GameMode::Classic, _Difficulty::Normal, false, 1);
    const auto lines = Lines(dump);
    ASSERT_EQ(lines.size(), 55u);
    // Compared as text, because parsed JSON would hide the order of the keys and the way numbers
    // are written, such as 100.0.
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              R"({"index":0,"element":"Earth","ability":"None","hp":100.0,"bounty":2,)"
              R"("mana":0,"delay":30})");
    const auto& last = lines.back();
    // The index counts from 0 while bounty and mana go by the wave number, so index 54 is wave 55:
    // bounty 208, and no mana because Classic stops paying after wave 50.
    EXPECT_EQ(last["index"], 54);
    EXPECT_EQ(last["element"], "Composite");
    EXPECT_EQ(last["ability"], "Healing");
    EXPECT_EQ(last["hp"], 347780.0);
    EXPECT_EQ(last["bounty"], 208);
    EXPECT_EQ(last["mana"], 0);
    EXPECT_EQ(last["delay"], 12);
    // Index 4 is wave 5, the first that pays a point.
    EXPECT_EQ(lines[4]["mana"], 1);
    EXPECT_EQ(lines[7]["ability"], "Regen");
    EXPECT_EQ(lines[5]["ability"], "TimeLapse");
}

TEST(WaveDumpTest, ExpressScalesHpByDifficulty) {
    const auto lines = Lines(Zorvat::DumpWaves(_GameMode::Express, _Difficulty::Easy, false, 1));
    ASSERT_EQ(lines.size(), 30u);
    // The single-precision product the creeps get, printed at single precision.
    EXPECT_EQ(lines[0]["hp"].get<float>(), 200.0f * 0.6f);
    // 0.6f is slightly more than 0.6, so 200 times it is about 120.000005. The nearest float is
    // the one just above 120, whose shortest form is 120.00001.
    EXPECT_EQ(lines[0]["hp"].dump(), "120.00001");
    EXPECT_EQ(lines[0]["delay"], 10);
    EXPECT_EQ(lines[0]["element"], "Composite");
    EXPECT_EQ(lines[2]["element"], "Light");
    // Index 2 is wave 3, the first Express wave to pay mana.
    EXPECT_EQ(lines[2]["mana"], 1);
    EXPECT_EQ(lines[29]["bounty"], 330);
    EXPECT_EQ(lines[29]["delay"], 14);
    EXPECT_EQ(lines[29]["mana"], 0);
}

TEST(WaveDumpTest, ChaosFollowsTheSeedAndKeepsWaveStrength) {
    const std::string plain = Zorvat::DumpWaves(_GameMode::Classic, _Difficulty::Hard, false, 3);
    const std::string chaosA = Zorvat::DumpWaves(_GameMode::Classic, _Difficulty::Hard, true, 3);
    const std::string chaosB = Zorvat::DumpWaves(_GameMode::Classic, _Difficulty::Hard, true, 3);
    // Two calls in one process with the same seed must agree, so the result may not depend on what
    // random numbers were drawn earlier.
    EXPECT_EQ(chaosA, chaosB);
    EXPECT_NE(chaosA, plain);
    const auto p = Lines(plain), c = Lines(chaosA);
    ASSERT_EQ(p.size(), c.size());
    // Element and ability are left out on purpose: chaos may change those, but not the strength,
    // reward or timing of a wave.
    for (size_t i = 0; i < p.size(); ++i)
        for (const char* key : {"index", "hp", "bounty", "mana", "delay"})
            EXPECT_EQ(p[i][key], c[i][key]);
}

// Names are matched whole and by case, and an unknown one gives an empty optional rather than a
// default value.
TEST(WaveDumpTest, NamesParseExactlyAndUnknownNamesAreErrors) {
    EXPECT_EQ(Zorvat::ParseGameMode("Classic"), _GameMode::Classic);
    EXPECT_EQ(Zorvat::ParseGameMode("Express"), _GameMode::Express);
    EXPECT_EQ(Zorvat::ParseGameMode("classic"), std::nullopt);
    EXPECT_EQ(Zorvat::ParseGameMode(""), std::nullopt);
    const std::pair<const char*, _Difficulty> names[] = {{"Easy", _Difficulty::Easy},
                                                         {"Normal", _Difficulty::Normal},
                                                         {"Hard", _Difficulty::Hard},
                                                         {"VeryHard", _Difficulty::VeryHard},
                                                         {"Insane", _Difficulty::Insane}};
    for (const auto& [name, difficulty] : names)
        EXPECT_EQ(Zorvat::ParseDifficulty(name), difficulty);
    // The accepted spelling is the one without a space.
    EXPECT_EQ(Zorvat::ParseDifficulty("Very Hard"), std::nullopt);
    EXPECT_EQ(Zorvat::ParseDifficulty("Nightmare"), std::nullopt);
}

}  // namespace
