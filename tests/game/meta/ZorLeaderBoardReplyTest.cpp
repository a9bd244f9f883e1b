// The list reply parser: six tokens a record, newlines as separators, bad numbers as 0.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "game/meta/ZorLeaderBoard.h"

using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;

namespace {

Entry Fetched(const char* name, int score, int wave, int duration, int diff, int map) {
    Entry e;
    e.name = name;
    e.score = score;
    e.wave = wave;
    e.duration = duration;
    e.diff = diff;
    e.map = map;
    return e;
}

TEST(ZorLeaderBoardReplyTest, RecordsAreSixTokensAndPartialOnesAreIgnored) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"two records ending in a newline",
         "Ana:900:55:3600:3:0\nBo:800:40:2000:-1:4\n",
         {Fetched("Ana", 900, 55, 3600, 3, 0), Fetched("Bo", 800, 40, 2000, -1, 4)}},
        {"five tokens", "Ana:900:55:3600:3", {}},
        {"empty", "", {}},
        {"a trailing partial record",
         "Ana:900:55:3600:3:0\nBo:800",
         {Fetched("Ana", 900, 55, 3600, 3, 0)}},
        {"colons and newlines mix", "Ana:1\n2:3\n4:0", {Fetched("Ana", 1, 2, 3, 4, 0)}},
        {"malformed numbers are 0", "Ana:9x:1e3::three:2\n", {Fetched("Ana", 0, 0, 0, 0, 2)}},
        {"blanks round a number are fine",
         "Ana: 12 :+5:7\r:-1:1",
         {Fetched("Ana", 12, 5, 7, -1, 1)}},
        {"out of int range is 0",
         "Ana:2147483648:-2147483648:1:1:1",
         {Fetched("Ana", 0, INT_MIN, 1, 1, 1)}},
        {"a name with a colon shifts the rest",
         "A:na:900:55:3600:3:0\n",
         {Fetched("A", 0, 900, 55, 3600, 3)}},
        {"(None) and empty names",
         "(None):1:1:1:0:0\n:2:2:2:0:0\n",
         {Fetched("(None)", 1, 1, 1, 0, 0), Fetched("", 2, 2, 2, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        EXPECT_EQ(ZorLeaderBoard::GetEntryListFromString(c.reply, false), c.entries);
        // The whole reply goes to the log first.
        ASSERT_FALSE(engine::Log::Lines().empty());
        EXPECT_EQ(engine::Log::Lines().front().text, c.reply);
    }
}

TEST(ZorLeaderBoardReplyTest, GetCountOutsideTheTokensIsZero) {
    const std::vector<std::string> tokens = {"7", "-3"};
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 0), 7);
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 1), -3);
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 2), 0);
}

}  // namespace
