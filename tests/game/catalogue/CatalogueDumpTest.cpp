// The catalogue dump: one JSON array in catalogue order, with prices per level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/catalogue/CatalogueDump.h"
#include "game/catalogue/TowerTexts.h"

namespace {

using nlohmann::json;

// Reads the dump back through the parser, so the text must be valid JSON before any value is
// compared.
TEST(CatalogueDump, EntriesInCatalogueOrderWithTheirNamedValues) {
    const std::string text = Assets::TowerDefinitions::DumpCatalogue();
    const json all = json::parse(text);
    ASSERT_TRUE(all.is_array());
    // An ASSERT, because the fixed positions below, up to 38, are only valid in a full array.
    ASSERT_EQ(all.size(), 44u);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]["Number"], i);

    const json& flame = all[38];
    EXPECT_EQ(flame["Type"], "FlameThrower");
    EXPECT_EQ(flame["Name"], "Flamethrower");
    EXPECT_EQ(flame["ElementList"], json({2, 4, 6}));
    EXPECT_EQ(flame["DamageType"], 2);
    EXPECT_EQ(flame["TargetPriority"], "Nearest");
    EXPECT_EQ(flame["Tip"], Assets::TowerDefinitions::TowerTip(38));
    EXPECT_EQ(all[24]["TargetPriority"], "Furthest");
    EXPECT_EQ(all[35]["UserStandardTurrentRoutine"], false);
    // Read back as a float and compared with tolerance, since 0.66 has no exact binary form.
    EXPECT_FLOAT_EQ(all[2]["CoolDown"].get<float>(), 0.66f);

    // The array counts from 0 while levels count from 1, so index 3 is level 4.
    const json& pureWater = all[2]["LevelStats"][3];
    EXPECT_EQ(pureWater["Name"], "Pure Water");
    EXPECT_EQ(pureWater["Level"], 4);
    EXPECT_EQ(pureWater["BuffPriority"], "Tier4Special");
    EXPECT_EQ(pureWater["Cost"], 6000);
    EXPECT_EQ(pureWater["Value"], 9000);
    EXPECT_EQ(pureWater["CombineCost"], 425);
    EXPECT_EQ(pureWater["BuildDuration"], 3);
    EXPECT_EQ(all[8]["LevelStats"][0]["BuildDuration"], 6);
    EXPECT_EQ(all[10]["LevelStats"][2]["BuffPriority"], "NonBuffable");
    EXPECT_FLOAT_EQ(all[10]["LevelStats"][2]["BuffMultiplier"].get<float>(), 0.5f);
}

// Searches the raw text, because the parsed object sorts its keys and decodes escapes, which would
// hide both properties tested here. Each find gives the first occurrence.
TEST(CatalogueDump, KeysInOrderAndTextsUnescaped) {
    const std::string text = Assets::TowerDefinitions::DumpCatalogue();
    const size_t number = text.find("\"Number\"");
    const size_t levels = text.find("\"LevelStats\"");
    const size_t tip = text.find("\"Tip\"");
    EXPECT_LT(number, tip);
    EXPECT_LT(tip, levels);
    EXPECT_LT(text.find("\"BuffMultiplier\""), text.find("\"Cost\""));
    // Typographic apostrophes stay UTF-8 bytes, indented by two.
    EXPECT_NE(text.find("\u2019"), std::string::npos);
    // The doubled backslash makes this the six characters of a written-out escape, not the
    // apostrophe itself.
    EXPECT_EQ(text.find("\\u2019"), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(text.rfind("[\n  {\n    \"Number\": 0,", 0), 0u);
}

}  // namespace
