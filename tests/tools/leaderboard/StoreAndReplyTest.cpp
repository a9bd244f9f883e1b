// The SQLite store's ranking, its migrations on reopening, the rate limiter, and the list
// reply as the game's parser reads it back.
#include <gtest/gtest.h>

#include "../TestServers.h"
#include "game/meta/ZorLeaderBoard.h"
#include "tools/leaderboard-server/ListReply.h"
#include "tools/leaderboard-server/RateLimiter.h"
#include "tools/leaderboard-server/ScoreStore.h"

namespace {

// Only name, score and mode vary between rows; the other fields are fixed because the ranking
// tests don't look at them.
Leaderboard::Submission Sub(const std::string& name, int score, int mode) {
    Leaderboard::Submission s;
    s.name = name;
    s.score = score;
    s.wave = 7;
    s.duration = 600;
    s.difficulty = 2;
    s.map = 1;
    s.mode = mode;
    s.version = "1.9.8.1";
    return s;
}

TEST(ScoreStoreTest, TopListsRankByScoreWithTiesToTheEarlierAndKeepModesApart) {
    TempDir dir;
    std::string error;
    auto store = Leaderboard::OpenSqliteStore(dir / "lb.db", &error);
    ASSERT_TRUE(store) << error;
    // 150 Classic results with repeating scores, and Express ones in between.
    for (int i = 0; i < 150; ++i) {
        // Scores run from 0 to 490 in steps of ten, so i = 49, 99 and 149 all send 490 and must be
        // listed in that order.
        ASSERT_TRUE(store->Insert(Sub("c" + std::to_string(i), (i % 50) * 10, 0), &error));
        if (i % 3 == 0) {
            // These 50 scores start at 100000, above every Classic one, so a list that mixed the
            // modes would put them on top.
            ASSERT_TRUE(store->Insert(Sub("e" + std::to_string(i), 100000 + i, 1), &error));
        }
    }
    const auto classic = store->Top(0, Leaderboard::kListLength, &error);
    ASSERT_TRUE(classic);
    // 150 Classic rows are stored, so the list is cut at the limit passed in.
    ASSERT_EQ(classic->size(), 100u);
    // Highest first; each score was sent three times (i, i+50, i+100): earliest first.
    EXPECT_EQ((*classic)[0].name, "c49");
    EXPECT_EQ((*classic)[1].name, "c99");
    EXPECT_EQ((*classic)[2].name, "c149");
    EXPECT_EQ((*classic)[0].score, 490);
    for (size_t i = 1; i < classic->size(); ++i)
        EXPECT_GE((*classic)[i - 1].score, (*classic)[i].score);
    const auto express = store->Top(1, Leaderboard::kListLength, &error);
    ASSERT_TRUE(express);
    // Fewer rows than the limit: the whole mode comes back, led by i = 147 with 100147.
    EXPECT_EQ(express->size(), 50u);
    EXPECT_EQ(express->front().name, "e147");
    // The count covers both modes, 150 + 50, and not just what a list shows.
    EXPECT_EQ(store->Count(), 200);

    // Reopening runs no migration twice and keeps everything.
    store.reset();
    // The first store was released above, so these rows must come from the file.
    store = Leaderboard::OpenSqliteStore(dir / "lb.db", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Count(), 200);
}

TEST(ScoreStoreTest, NamesAreBoundNotSpliced) {
    TempDir dir;
    std::string error;
    auto store = Leaderboard::OpenSqliteStore(dir / "lb.db", &error);
    ASSERT_TRUE(store);
    // Spliced into SQL text, this name would close the value and the statement and then drop the
    // table; bound, it is plain text and comes back unchanged.
    const std::string nasty = "x'); DROP TABLE scores; --";
    ASSERT_TRUE(store->Insert(Sub(nasty, 5, 0), &error)) << error;
    const auto rows = store->Top(0, 100, &error);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().name, nasty);
}

TEST(ScoreStoreTest, AnUnopenableDatabaseIsReported) {
    std::string error;
    // The parent directory is missing, so the file can't be created; the caller learns it from an
    // empty result and a filled message.
    EXPECT_FALSE(Leaderboard::OpenSqliteStore("/nonexistent-dir/zorvat/lb.db", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ListReplyTest, TheGameReadsTheReplyBackExactly) {
    // The rows hold large figures, the lowest difficulty of -1, and a name with two-byte and
    // four-byte characters.
    const std::vector<Leaderboard::ListRow> rows = {
        {"Ana", 1000000000, 10000, 10000000, 3, 4},
        {"(None)", 0, 1, 0, -1, 0},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xAE", 77, 5, 61, 1, 2},
    };
    const auto entries =
        Zorvat::ZorLeaderBoard::GetEntryListFromString(Leaderboard::FormatList(rows), false);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(entries.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(entries[i].name, rows[i].name);
        EXPECT_EQ(entries[i].score, rows[i].score);
        EXPECT_EQ(entries[i].wave, rows[i].wave);
        EXPECT_EQ(entries[i].duration, rows[i].duration);
        EXPECT_EQ(entries[i].diff, rows[i].difficulty);
        EXPECT_EQ(entries[i].map, rows[i].map);
    }
    EXPECT_TRUE(
        Zorvat::ZorLeaderBoard::GetEntryListFromString(Leaderboard::FormatList({}), false).empty());
}

TEST(RateLimiterTest, ABurstThenTheRateAndEachAddressOnItsOwn) {
    using Clock = Leaderboard::RateLimiter::Clock;
    // Two tokens a second and a bucket of four, so four calls pass at one instant and the fifth
    // does not.
    Leaderboard::RateLimiter limiter(2, 4);
    const auto t0 = Clock::now();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_FALSE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("b", t0));  // another address has its own bucket
    // 400 ms brings back 0.8 of a token, less than the one a call needs. The refusal must not cost
    // that fraction, or the call at 600 ms would fail too.
    EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(400)));
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(600)));  // 1.2 tokens back
    // Idle addresses are forgotten once their bucket would be full again.
    EXPECT_TRUE(limiter.Allow("c", t0 + std::chrono::seconds(60)));
    // Both older buckets refill within two seconds, so after a minute just "c" is left.
    EXPECT_EQ(limiter.Tracked(), 1u);
    // A zero rate and burst turn the limit off: a hundred calls at one instant pass.
    Leaderboard::RateLimiter off(0, 0);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.Allow("a", t0));
}

}  // namespace
