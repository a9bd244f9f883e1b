// One-way folders: every #include of engine/ and game/ against the table in
// docs/architecture.md, and the check itself on small made-up trees.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/architecture/FolderRules.h"

namespace {

using zortest::CheckIncludes;
using zortest::FolderTable;
using zortest::IncludeLine;
using zortest::ParseFolderTable;

// Puts each entry on its own indented line, so a failed assertion lists every problem at once; an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(FolderIncludes, TheTreeFollowsTheTableInArchitectureMd) {
    std::ifstream in(std::string(ZORVAT_SOURCE_DIR) + "/docs/architecture.md");
    // The ASSERTs here end the test early: without the file or with a faulty table, the include
    // check below would only add misleading messages.
    ASSERT_TRUE(in) << "docs/architecture.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const FolderTable table = ParseFolderTable(text.str(), &errors);
    ASSERT_TRUE(errors.empty()) << "the table in docs/architecture.md:\n" << Join(errors);
    std::set<std::string> folders;
    const auto includes = zortest::ScanIncludes(ZORVAT_SOURCE_DIR, &folders);
    // An empty scan would break no rule and pass, so the size is checked before the result is
    // trusted.
    ASSERT_GT(includes.size(), 1000u);  // the scan found the tree
    // "ui/match" shows that subfolders of game/ui are kept apart, and "engine" that both top
    // folders were walked.
    EXPECT_TRUE(folders.count("core") && folders.count("ui/match") && folders.count("engine"));
    const auto problems = CheckIncludes(table, includes, folders);
    EXPECT_TRUE(problems.empty()) << "folder rules broken (docs/architecture.md, \"Who may "
                                     "include whom\"):\n"
                                  << Join(problems);
}

// The two rows without a backtick are passed over, and `ignored` lies behind the next heading;
// were it read, its "nothing" would be an error. The row of waves calls up into core before core
// has its row, which is legal because that is checked after the last row. Names count with or
// without backticks.
constexpr const char* kTable = R"(# x
## Who may include whom
| folder | may include | sources may call up into |
|---|---|---|
| `types` | | |
| `waves` | `types` | core |
| `core` | types, waves | |
## Next
| `ignored` | nothing | |
)";

struct TreeCase {
    const char* name;
    IncludeLine include;
    const char* problem;  // a part of the one problem expected, or "" for none
    // GoogleTest finds this by argument lookup and prints the two paths for a failing case instead
    // of raw bytes.
    friend void PrintTo(const TreeCase& c, std::ostream* os) {
        *os << c.include.file << " -> " << c.include.target;
    }
};

class FolderRulesTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(FolderRulesTest, FindsWhatBreaksTheTable) {
    std::vector<std::string> errors;
    const FolderTable table = ParseFolderTable(kTable, &errors);
    ASSERT_TRUE(errors.empty()) << Join(errors);
    // The exact order also proves that the heading row and `ignored` were not taken as folders.
    ASSERT_EQ(table.order, (std::vector<std::string>{"types", "waves", "core"}));
    // waves' call up into core is in use, so it is not reported as stale.
    const std::vector<IncludeLine> includes = {{"game/waves/A.cpp", 1, "game/core/GameControl.h"},
                                               GetParam().include};
    // "engine" is passed though it has no row, and must not be reported for that.
    const auto problems = CheckIncludes(table, includes, {"types", "waves", "core", "engine"});
    const std::string expected = GetParam().problem;
    if (expected.empty()) {
        EXPECT_TRUE(problems.empty()) << Join(problems);
    } else {
        // The size must be asserted before problems[0] is read. Exactly one also means that a
        // broken include is not reported under two rules.
        ASSERT_EQ(problems.size(), 1u) << Join(problems);
        EXPECT_NE(problems[0].find(expected), std::string::npos) << problems[0];
    }
}

// The last argument turns the first field into the test's name, so names must be unique and made
// of letters, digits or underscores. SourceCallsUp and HeaderCallsUp both go from waves to core;
// the file's extension alone makes one legal and the other a problem.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderRulesTest,
    ::testing::Values(
        TreeCase{"Down", {"game/core/B.h", 3, "game/waves/Wave.h"}, ""},
        TreeCase{"SameFolder", {"game/types/T.h", 3, "game/types/U.h"}, ""},
        TreeCase{"Engine", {"game/types/T.h", 3, "engine/core/Ref.h"}, ""},
        TreeCase{"SourceCallsUp", {"game/waves/C.cpp", 9, "game/core/ZorMode.h"}, ""},
        TreeCase{"HeaderCallsUp",
                 {"game/waves/Wave.h", 4, "game/core/GameControl.h"},
                 "game/waves/Wave.h:4: a header of waves includes"},
        TreeCase{"Up", {"game/types/T.h", 2, "game/waves/Wave.h"}, "types may not include"},
        TreeCase{"NotListed", {"game/types/T.cpp", 2, "game/core/G.h"}, "types may not include"},
        TreeCase{"EngineUsesGame",
                 {"engine/core/Scene.cpp", 7, "game/core/GameControl.h"},
                 "engine/ includes game/core/GameControl.h"},
        TreeCase{"GameUsesApp", {"game/core/G.cpp", 2, "app/Options.h"}, "program's app/Options.h"},
        TreeCase{"SubfolderIsItsFolder", {"game/waves/deep/D.cpp", 5, "game/waves/Wave.h"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each small table breaks one rule, and just the first error is compared, since a fault can bring
// a second: the row with two cells is skipped, which also leaves the table empty.
TEST(FolderRules, TheTableMustStayOneWay) {
    struct Case {
        const char* table;
        const char* error;
    };
    const Case cases[] = {
        {"## Who may include whom\n| `a` | b | |\n| `b` | | |\n", "a may include b"},
        {"## Who may include whom\n| `a` | | |\n| `a` | | |\n", "a has two rows"},
        {"## Who may include whom\n| `a` | | |\n| `b` | | a |\n", "b calls up into a"},
        {"## Who may include whom\n| `a` | | c |\n", "a calls up into c, which has no row"},
        {"## Who may include whom\n| `a` | |\n", "without three cells"},
        {"## Other\n| `a` | | |\n", "no table"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ParseFolderTable(c.table, &errors);
        ASSERT_FALSE(errors.empty()) << c.table;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(FolderRules, ReportsFoldersWithoutARowAndCallsNoLongerMade) {
    std::vector<std::string> errors;
    const FolderTable table = ParseFolderTable(kTable, &errors);
    // With no includes at all, the call from waves up into core counts as stale. Folder problems
    // come before stale calls, so the two indexes below are fixed.
    const auto problems = CheckIncludes(table, {}, {"types", "waves", "core", "audio"});
    ASSERT_EQ(problems.size(), 2u) << Join(problems);
    EXPECT_EQ(problems[0], "game/audio has no row in the table");
    EXPECT_EQ(problems[1], "waves no longer calls up into core: take it out of the table");
}

}  // namespace
