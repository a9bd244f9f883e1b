// The JSON list a verifying server serves beside the plain one: its records with their
// verified marks and replay paths, each checked as a line of the plain list is; anything that
// is not such a list leaves the plain one in place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "game/meta/ZorLeaderBoard.h"

using nlohmann::json;
using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;

namespace {

// Builds JSON lists and passes them to ParseTopList, which gives either no value, when the text is
// not such a list, or the records that pass its checks. Record makes one valid record and List
// wraps records in the outer object; a test then changes a single field, so that a refusal has one
// possible cause. The last test checks IsReplayPath directly, the rule for which replay paths may
// be downloaded.
json Record(const std::string& name, int score) {
    return {{"rank", 1},
            {"name", name},
            {"score", score},
            {"wave", 12},
            {"duration", 845},
            {"map", "ice"},
            {"difficulty", "Hard"},
            {"submitted", "2026-12-26"},
            {"verified", true},
            {"replay", "/replays/17.zr"}};
}

// The outer fields stay the same throughout; the tests vary the entries.
std::string List(const std::vector<json>& entries) {
    return json{{"mode", "express"}, {"map", "all"}, {"difficulty", "all"}, {"entries", entries}}
        .dump();
}

TEST(ZorLeaderBoardTopTest, RecordsKeepTheirMarksAndBadOnesAreLeftOut) {
    const auto good = ZorLeaderBoard::ParseTopList(List({Record("Ana", 900)}));
    ASSERT_TRUE(good);
    ASSERT_EQ(good->size(), 1u);
    const Entry& e = (*good)[0];
    EXPECT_EQ(e.name, "Ana");
    EXPECT_EQ(e.score, 900);
    EXPECT_EQ(e.wave, 12);
    EXPECT_EQ(e.duration, 845);
    // Map and difficulty arrive as words and are stored as numbers: "ice" becomes 4 and "Hard"
    // becomes 1.
    EXPECT_EQ(e.map, 4);
    EXPECT_EQ(e.diff, 1);
    EXPECT_TRUE(e.verified);
    EXPECT_EQ(e.replay, "/replays/17.zr");

    // Copies a valid record and changes one key. A discarded value means that the key is removed;
    // null could not serve for that, because a null replay is valid.
    auto with = [](const char* key, json value) {
        json r = Record("Bad", 1);
        if (value.is_discarded())
            r.erase(key);
        else
            r[key] = value;
        return r;
    };
    const json gone(json::value_t::discarded);
    struct Case {
        const char* what;
        json record;
    } bad[] = {
        {"no name", with("name", gone)},
        {"a name that is a number", with("name", 5)},
        {"a name longer than the server keeps", with("name", std::string(25, 'x'))},
        {"a score that is text", with("score", "900")},
        {"a fractional wave", with("wave", 1.5)},
        {"a wave out of range", with("wave", 10001)},
        {"a score past a whole number", with("score", 1LL << 40)},
        {"a negative duration", with("duration", -1)},
        {"an unknown map", with("map", "moon")},
        {"a map by number", with("map", 0)},
        {"an unknown difficulty", with("difficulty", "Nightmare")},
        {"a mark that is not true or false", with("verified", "yes")},
        {"no mark", with("verified", gone)},
        {"a replay elsewhere", with("replay", "https://elsewhere.example/x.zr")},
        {"a replay path that climbs", with("replay", "/replays/../store.db")},
        {"a replay id of 0", with("replay", "/replays/0.zr")},
        {"a replay that is a number", with("replay", 17)},
        {"not an object", json::array({1, 2})},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        // The good record stands first and must come through alone, so a bad record costs neither
        // its neighbour nor the whole list. The score 1LL << 40 is a whole number in JSON but does
        // not fit a 32-bit int, so it is refused rather than cut down.
        const auto list = ZorLeaderBoard::ParseTopList(List({Record("Ana", 900), c.record}));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].name, "Ana");
    }

    // No replay, or names that need cleaning, are fine.
    json plain = Record("B\x01o", 5);
    // Null stands for a record without a replay and becomes an empty path.
    plain["replay"] = nullptr;
    plain["verified"] = false;
    const auto cleaned = ZorLeaderBoard::ParseTopList(List({plain}));
    ASSERT_TRUE(cleaned && cleaned->size() == 1u);
    // The control character is removed from the name and the record stays, unlike a name that is
    // too long.
    EXPECT_EQ((*cleaned)[0].name, "Bo");
    EXPECT_FALSE((*cleaned)[0].verified);
    EXPECT_EQ((*cleaned)[0].replay, "");
}

TEST(ZorLeaderBoardTopTest, WhatIsNoListGivesNothingAndAtMostAHundredAreKept) {
    // Valid JSON is not enough: the root has to be an object with an array under "entries". A
    // failed parse gives no value at all, which a caller can tell from a list without records.
    for (const char* text : {"", "not json", "[]", "{\"entries\":{}}", "{\"mode\":\"classic\"}",
                             "{\"entries\":[", "null"})
        EXPECT_FALSE(ZorLeaderBoard::ParseTopList(text)) << text;
    std::vector<json> many;
    // With 150 records in falling score order, the first hundred are kept and P99 is the last.
    for (int i = 0; i < 150; ++i) many.push_back(Record("P" + std::to_string(i), 1000 - i));
    const auto list = ZorLeaderBoard::ParseTopList(List(many));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), ZorLeaderBoard::kMaxFetchedPerMode);
    EXPECT_EQ(list->back().name, "P99");
}

TEST(ZorLeaderBoardTopTest, OnlyTheServersOwnReplayPathsAreDownloaded) {
    // The number may have up to 18 digits, as in the second path; the refused one below has 19.
    for (const char* ok : {"/replays/1.zr", "/replays/123456789012345678.zr"})
        EXPECT_TRUE(ZorLeaderBoard::IsReplayPath(ok)) << ok;
    // The match is exact from the first character to the last. A leading zero, a sign, a query, a
    // further path segment, a host in front and a percent-encoded digit are all refused, even
    // where a server might resolve them to the same replay.
    for (const char* bad :
         {"", "/replays/.zr", "/replays/1.zr?x", "/replays/1234567890123456789.zr",
          "/replays/01.zr", "/replays/-1.zr", "/replays/1/2.zr", "//host/replays/1.zr",
          "/replays/1.zrx", "replays/1.zr", "/replays/%31.zr"})
        EXPECT_FALSE(ZorLeaderBoard::IsReplayPath(bad)) << bad;
}

}  // namespace
