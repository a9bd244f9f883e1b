// The command table is the one list of commands: docs/replays.md's table is the table made
// from it, and every command's row decides its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/command/MatchCommands.h"

namespace {
using Zorvat::MatchCommands;

// The Markdown table that follows the commands' heading in docs/replays.md.
std::string DocumentedTable() {
    std::ifstream in(std::filesystem::path(ZORVAT_SOURCE_DIR) / "docs" / "replays.md");
    std::string line, table;
    bool inSection = false;
    // Lines before the heading are skipped. After it, lines that start with '|' are gathered, and
    // the first other line after at least one of them ends the search, so text between the heading
    // and the table does no harm.
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("### Commands and their arguments", 0) == 0)
            inSection = true;
        else if (inSection && line.rfind('|', 0) == 0)
            table += line + "\n";
        else if (inSection && !table.empty())
            break;
    }
    // If the file or the heading is not found this is empty, and the comparison with the code's
    // table fails.
    return table;
}

TEST(CommandTable, TheDocumentedTableIsTheCodesTable) {
    EXPECT_EQ(DocumentedTable(), Zorvat::DocTable(MatchCommands::Table()))
        << "docs/replays.md's command table must be this one:\n"
        << Zorvat::DocTable(MatchCommands::Table());
}

TEST(CommandTable, NamesAreTheTablesAndEveryRowHasAHandler) {
    const auto& table = MatchCommands::Table();
    // An ASSERT, because the loop indexes Names() by the table's size.
    ASSERT_EQ(MatchCommands::Names().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(MatchCommands::Names()[i], table[i].name);
        EXPECT_NE(table[i].handler, nullptr) << table[i].name;
        // Comparing addresses shows that Find hands out the table's own row. It also keeps names
        // unique: of two rows with one name, Find could return only one.
        EXPECT_EQ(MatchCommands::Find(table[i].name), &table[i]);
    }
    EXPECT_EQ(MatchCommands::Find("cheat"), nullptr);
}

// What the builders make fits the table; what the table refuses, it refuses with the answer
// the command gives.
TEST(CommandTable, BuildersFitTheirRowsAndMisfitsGetTheCommandsRefusal) {
    // CheckArgs returns a problem or nothing, so false means the arguments fit. Only their form is
    // judged: no tower is built here, yet Upgrade(3) passes.
    for (const engine::Command& c :
         {MatchCommands::Build(8, {{1.5f, -2.f}}), MatchCommands::Upgrade(3),
          MatchCommands::Combine(3, 5), MatchCommands::Sell(1), MatchCommands::Summon(0),
          MatchCommands::NextWave(), MatchCommands::Pause(), MatchCommands::Resume(),
          MatchCommands::TimeScale(4.f), MatchCommands::Quit(),
          MatchCommands::OnTowers({}, "sell")})
        EXPECT_FALSE(Zorvat::CheckArgs(*MatchCommands::Find(c.name), c.args)) << c.name;
    // The element 6 and the value 101 each lie just past the upper limit. A tower id of the wrong
    // type gets the same answer as an id that no tower has.
    const struct {
        engine::Command c;
        const char* refusal;
    } cases[] = {
        {{0, "build", {{"id", 1}}}, "a build point is [x, z]"},
        {{0, "build", {{"id", -1}, {"points", nlohmann::json::array()}}}, "unknown build id"},
        {{0, "combine", {{"tower", 1}, {"element", 6}}}, "element must be 0..5"},
        {{0, "upgrade", {{"tower", "one"}}}, "there is no tower with that id"},
        {{0, "timeScale", {{"value", "fast"}}}, "value must be a number"},
        {{0, "timeScale", {{"value", 101}}}, "value must be between 0 and 100"},
    };
    for (const auto& k : cases) {
        // Find's result is dereferenced unchecked, so each name in the cases must be in the table.
        const auto problem = Zorvat::CheckArgs(*MatchCommands::Find(k.c.name), k.c.args);
        // Stops the test here if the arguments were accepted, since the next line reads the
        // problem.
        ASSERT_TRUE(problem) << k.c.args;
        EXPECT_EQ(problem->refusal, k.refusal) << k.c.args;
    }
}

}  // namespace
