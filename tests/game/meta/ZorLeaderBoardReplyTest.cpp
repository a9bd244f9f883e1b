// The list reply parser: one record a line, six ":"-separated fields; a malformed or
// out-of-range record is left out without touching the others; names keep only valid UTF-8;
// at most the server's hundred entries.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "game/meta/ZorLeaderBoard.h"

using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;

namespace {

// Feeds reply texts to GetEntryListFromString and compares the entries that come out with ones
// built by hand. The fields of a line are name, score, wave, duration, difficulty and map, in that
// order. Most of the work is in a table of replies, where a good record next to a bad one shows
// that the bad one does not shift the reading. The log is shared state, so it is cleared before
// each reply.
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

TEST(ZorLeaderBoardReplyTest, EachLineIsOneRecordAndABadOneShiftsNothing) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<Entry> entries;
    };
    // Ana and Bo also sit on the edges of what is accepted: difficulty 3 and -1, map 0 and 4. The
    // out-of-range case goes one step further, with difficulty 4 and map 5.
    const Entry ana = Fetched("Ana", 900, 55, 3600, 3, 0);
    const Entry bo = Fetched("Bo", 800, 40, 2000, -1, 4);
    // In the malformed case, "Bo:9x:1::three:2" gives score 0, wave 1, duration 0, difficulty 0
    // and map 2, which are all in range. Ana's wave "1e3" also reads as 0, but a wave must be at
    // least 1, so her record goes.
    const std::vector<Case> cases = {
        {"two records ending in a newline",
         "Ana:900:55:3600:3:0\nBo:800:40:2000:-1:4\n",
         {ana, bo}},
        {"five tokens", "Ana:900:55:3600:3", {}},
        {"empty", "", {}},
        {"a trailing partial record", "Ana:900:55:3600:3:0\nBo:800", {ana}},
        {"a record split over lines is no record", "Ana:1\n2:3\n4:0", {}},
        {"malformed numbers are 0, and a wave of 0 is out of range",
         "Ana:9x:1e3::three:2\nBo:9x:1::three:2\n",
         {Fetched("Bo", 0, 1, 0, 0, 2)}},
        {"blanks round a number and CRLF lines are fine",
         "Ana: 12 :+5:7:-1:1\r\nBo:800:40:2000:-1:4\r\n",
         {Fetched("Ana", 12, 5, 7, -1, 1), bo}},
        {"a name with a colon is left out, the next record kept",
         "A:na:900:55:3600:3:0\nBo:800:40:2000:-1:4\n",
         {bo}},
        {"out of range: map, difficulty, score, wave, duration",
         "M:1:1:1:0:5\nD:1:1:1:4:0\nS:-5:1:1:0:0\nW:1:10001:1:0:0\nT:1:1:10000001:0:0\n"
         "I:2147483648:-2147483648:1:1:1\nBo:800:40:2000:-1:4\n",
         {bo}},
        {"(None) and empty names",
         "(None):1:1:1:0:0\n:2:2:2:0:0\n",
         {Fetched("(None)", 1, 1, 1, 0, 0), Fetched("", 2, 2, 2, 0, 0)}},
        {"invalid UTF-8 becomes U+FFFD, control characters go",
         "B\xFFo:800:40:2000:-1:4\n\xC3(\x01z:1:1:1:0:0\n\xED\xA0\x80:1:1:1:0:0\n\xC3\xA9t\xC3\xA9:"
         "1:1:1:0:0\n",
         {Fetched("B\xEF\xBF\xBDo", 800, 40, 2000, -1, 4), Fetched("\xEF\xBF\xBD(z", 1, 1, 1, 0, 0),
          Fetched("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 1, 1, 1, 0, 0),
          Fetched("\xC3\xA9t\xC3\xA9", 1, 1, 1, 0, 0)}},
        {"a name longer than 24 characters",
         std::string(25, 'x') + ":1:1:1:0:0\n" + std::string(24, 'y') + ":1:1:1:0:0\n",
         {Fetched("yyyyyyyyyyyyyyyyyyyyyyyy", 1, 1, 1, 0, 0)}},
        {"a mebibyte of colons", std::string(1 << 20, ':'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        // Whole entries are compared, so the fields that Fetched leaves alone must hold their
        // defaults as well.
        EXPECT_EQ(ZorLeaderBoard::GetEntryListFromString(c.reply, false), c.entries);
        // The whole reply goes to the log first.
        ASSERT_FALSE(engine::Log::Lines().empty());
        // The text is logged as it came, before any cleaning, so even the invalid bytes match.
        EXPECT_EQ(engine::Log::Lines().front().text, c.reply);
    }
}

TEST(ZorLeaderBoardReplyTest, AtMostTheServersHundredAreKept) {
    std::string reply;
    // The scores run from 1000 down to 851 and the names from P0 to P149. The limit cuts off the
    // end, so P99 is the last one kept.
    for (int i = 0; i < 150; ++i)
        reply += "P" + std::to_string(i) + ":" + std::to_string(1000 - i) + ":1:1:0:0\n";
    const auto list = ZorLeaderBoard::GetEntryListFromString(reply, false);
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front().name, "P0");
    EXPECT_EQ(list.back().name, "P99");
}

TEST(ZorLeaderBoardReplyTest, GetCountOutsideTheTokensIsZero) {
    const std::vector<std::string> tokens = {"7", "-3"};
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 0), 7);
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 1), -3);
    // Two tokens have the indexes 0 and 1; index 2 gives 0 instead of reading past the end.
    EXPECT_EQ(ZorLeaderBoard::GetCount(tokens, 2), 0);
}

}  // namespace
