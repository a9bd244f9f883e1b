// The local high-score list: seven per mode, ties to the older result, stored keys, loading.
#include <string>
#include <vector>

#include "../../tools/TestServers.h"
#include "../MatchFixture.h"
#include "engine/net/HttpClient.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/ZorLeaderBoard.h"

using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;

namespace {

// Checks the high-score list kept on this machine, from inserting a result to finding it again
// under its stored keys. The first group calls ZorLeaderBoard directly; the second boots a match,
// sets its final values and lets GameOver build the entry. The list, the player name and the
// loaded flag are static, and the entries are also held in engine::Store, so a test that starts
// over within its own body has to reset the statics and, where old keys would matter, the store
// too.
class ZorLeaderBoardLocalTest : public MatchFixture {};

// Mode 0 is Classic and 1 is Express. Fields not set here keep the defaults of Entry, since these
// tests look at name, mode and score alone.
Entry Result(int score, int mode, const std::string& name = "p") {
    Entry e;
    e.name = name;
    e.mode = mode;
    e.score = score;
    return e;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<int> Scores(int mode) {
    std::vector<int> out;
    for (const Entry& e : ZorLeaderBoard::GetLocalList(mode)) out.push_back(e.score);
    return out;
}

TEST_F(ZorLeaderBoardLocalTest, EachModeKeepsItsSevenBestAndOlderResultsWinTies) {
    struct Case {
        const char* what;
        std::vector<Entry> stored;  // inserted first, in this order
        Entry result;
        std::vector<int> classic, express;
        const char* firstNameAt300;  // who holds the Classic 300 afterwards, when anyone
    };
    std::vector<Entry> sevenClassic, both;
    // Counts 900, 800 down to 300, which is seven entries and fills the Classic list exactly.
    for (int s = 900; s >= 300; s -= 100) sevenClassic.push_back(Result(s, 0, "old"));
    for (int s = 900; s >= 300; s -= 100) {
        both.push_back(Result(s, 0, "old"));
        // The Express scores lie halfway between the Classic ones, 850 down to 250, so the two
        // modes alternate in the shared list. Dropping the last entry of the whole list instead of
        // the last of the mode would then show.
        both.push_back(Result(s - 50, 1, "old"));
    }
    const std::vector<Case> cases = {
        {"a tie with the lowest is dropped",
         sevenClassic,
         Result(300, 0, "new"),
         {900, 800, 700, 600, 500, 400, 300},
         {},
         "old"},
        {"one point more replaces it",
         sevenClassic,
         Result(301, 0, "new"),
         {900, 800, 700, 600, 500, 400, 301},
         {},
         nullptr},
        {"a tie in the middle goes after the older",
         sevenClassic,
         Result(600, 0, "new"),
         {900, 800, 700, 600, 600, 500, 400},
         {},
         nullptr},
        {"Express fills its own list beside full Classic",
         sevenClassic,
         Result(1, 1),
         {900, 800, 700, 600, 500, 400, 300},
         {1},
         "old"},
        {"a Classic top score pushes out only Classic",
         both,
         Result(1000, 0),
         {1000, 900, 800, 700, 600, 500, 400},
         {850, 750, 650, 550, 450, 350, 250},
         nullptr},
        {"a low Express result leaves both lists",
         both,
         Result(10, 1),
         {900, 800, 700, 600, 500, 400, 300},
         {850, 750, 650, 550, 450, 350, 250},
         "old"},
        {"an Express top score pushes out only Express",
         both,
         Result(2000, 1),
         {900, 800, 700, 600, 500, 400, 300},
         {2000, 850, 750, 650, 550, 450, 350},
         "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZorLeaderBoard::ResetState();
        // Without a new store the entries saved by the previous case could be loaded again, even
        // though the static list has been reset.
        engine::Store::UseMemory();
        for (const Entry& e : c.stored) ZorLeaderBoard::InsertToLocalList(e);
        ZorLeaderBoard::InsertToLocalList(c.result);
        EXPECT_EQ(Scores(0), c.classic);
        EXPECT_EQ(Scores(1), c.express);
        // Names are compared only where 300 is still the lowest Classic score. It is then the last
        // one in the filtered list, and "old" shows that the earlier holder kept the place.
        if (c.firstNameAt300) {
            const auto list = ZorLeaderBoard::GetLocalList(0);
            EXPECT_EQ(list.back().name, c.firstNameAt300);
        }
        // The whole list is sorted by score across both modes.
        const auto& all = ZorLeaderBoard::localList;
        for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].score, all[i].score);
        // The fallback of -1 can never equal a size, so a count that was not written fails too.
        EXPECT_EQ(engine::Store::Get().GetInt("count", -1), static_cast<int>(all.size()));
    }
}

TEST_F(ZorLeaderBoardLocalTest, SavedKeysLoadBackInStoredOrder) {
    // The values are positional: name, mode, map, order, rush, random, score, wave, difficulty,
    // duration, verified, replay. Apart from the last two, they are checked one by one against the
    // stored keys below.
    Entry e{"Ana", 1, 3, 1, 0, 1, 4200, 31, 2, 1800, false, ""};
    // The lower score goes in first, so Ana's 4200 has to move ahead of it. Bo's keys must then be
    // written again under index 1, not left under 0.
    ZorLeaderBoard::InsertToLocalList(Result(100, 0, "Bo"));
    ZorLeaderBoard::InsertToLocalList(e);
    auto& store = engine::Store::Get();
    EXPECT_EQ(store.GetInt("count"), 2);
    EXPECT_EQ(store.GetString("0_Name"), "Ana");
    EXPECT_EQ(store.GetInt("0_Mode"), 1);
    EXPECT_EQ(store.GetInt("0_Map"), 3);
    EXPECT_EQ(store.GetInt("0_Order"), 1);
    EXPECT_EQ(store.GetInt("0_Rush"), 0);
    EXPECT_EQ(store.GetInt("0_Random"), 1);
    EXPECT_EQ(store.GetInt("0_Score"), 4200);
    EXPECT_EQ(store.GetInt("0_Wave"), 31);
    EXPECT_EQ(store.GetInt("0_Difficulty"), 2);
    EXPECT_EQ(store.GetInt("0_Duration"), 1800);
    EXPECT_EQ(store.GetString("1_Name"), "Bo");

    // Loading keeps the stored order (no sorting), and only the first load reads.
    store.SetInt("count", 3);
    store.SetInt("2_Score", 99999);  // an entry with only a score: name is the player's
    // Clears the loaded flag, so that the next LoadLocalList reads the store again.
    ZorLeaderBoard::ResetState();
    ZorLeaderBoard::playerName = "Cy";
    ZorLeaderBoard::LoadLocalList();
    ASSERT_EQ(ZorLeaderBoard::localList.size(), 3u);
    EXPECT_EQ(ZorLeaderBoard::localList[0], e);
    // A sorting load would have put 99999 first; it stays at index 2, where its key placed it.
    EXPECT_EQ(ZorLeaderBoard::localList[2].score, 99999);
    EXPECT_EQ(ZorLeaderBoard::localList[2].name, "Cy");
    EXPECT_EQ(ZorLeaderBoard::localList[2].wave, 0);
    EXPECT_TRUE(ZorLeaderBoard::loaded);
    // If the second load read the store, this count of 0 would empty the list; the size staying 3
    // shows that it does not.
    store.SetInt("count", 0);
    ZorLeaderBoard::LoadLocalList();
    EXPECT_EQ(ZorLeaderBoard::localList.size(), 3u);
}

TEST_F(ZorLeaderBoardLocalTest, ZeroOrMissingCountGivesAnEmptyList) {
    for (bool zero : {true, false}) {
        ZorLeaderBoard::ResetState();
        engine::Store::UseMemory();
        if (zero) engine::Store::Get().SetInt("count", 0);
        // A leftover entry key without a count must not be picked up: the count decides how many
        // entries are read.
        engine::Store::Get().SetInt("0_Score", 5);
        ZorLeaderBoard::LoadLocalList();
        EXPECT_TRUE(ZorLeaderBoard::localList.empty());
        EXPECT_TRUE(ZorLeaderBoard::loaded);
    }
}

TEST_F(ZorLeaderBoardLocalTest, ADamagedCountReadsABoundedList) {
    // Reading this many entries would exhaust memory, so the load stops at kMaxStoredCount. The
    // entries have no keys here, yet they still count towards the size.
    engine::Store::Get().SetInt("count", 2000000000);
    ZorLeaderBoard::LoadLocalList();
    EXPECT_EQ(ZorLeaderBoard::localList.size(),
              static_cast<size_t>(ZorLeaderBoard::kMaxStoredCount));
    engine::Store::UseMemory();
    // A negative count is treated like 0 and gives an empty list.
    engine::Store::Get().SetInt("count", -5);
    ZorLeaderBoard::ResetState();
    ZorLeaderBoard::LoadLocalList();
    EXPECT_TRUE(ZorLeaderBoard::localList.empty());
}

TEST_F(ZorLeaderBoardLocalTest, NameDefaultsToPlayerAndSetNameIsRemembered) {
    ZorLeaderBoard::LoadName();
    EXPECT_EQ(ZorLeaderBoard::playerName, "player");
    // The default name does not count as one the player has chosen.
    EXPECT_FALSE(ZorLeaderBoard::HasPlayerNameBeenSet());
    ZorLeaderBoard::SetName("Zed");
    EXPECT_TRUE(ZorLeaderBoard::HasPlayerNameBeenSet());
    // With the static copy emptied, "Zed" can only come back from the store.
    ZorLeaderBoard::playerName.clear();
    ZorLeaderBoard::LoadName();
    EXPECT_EQ(ZorLeaderBoard::playerName, "Zed");
}

TEST_F(ZorLeaderBoardLocalTest, GetLocalListFiltersByModeOrGivesAll) {
    ZorLeaderBoard::InsertToLocalList(Result(5, 1));
    ZorLeaderBoard::InsertToLocalList(Result(9, 0));
    ZorLeaderBoard::InsertToLocalList(Result(7, 1));
    EXPECT_EQ(Scores(0), std::vector<int>{9});
    EXPECT_EQ(Scores(1), (std::vector<int>{7, 5}));
    // A mode that is neither 0 nor 1, such as 2 or -1, turns the filter off and gives the whole
    // list, still sorted by score.
    EXPECT_EQ(Scores(2), (std::vector<int>{9, 7, 5}));
    EXPECT_EQ(Scores(-1), (std::vector<int>{9, 7, 5}));
}

// A finished match, as the end sequences record it.
class ZorLeaderBoardGameOverTest : public MatchFixture {
  protected:
    // Mode and difficulty are chosen before Boot, the final values of the match are set after it,
    // and GameOver comes last because it records them. A caller that needs a player name or rush
    // mode sets it before calling this.
    void Finish(Zorvat::_GameMode mode, Zorvat::_Difficulty difficulty, SceneValues v = {}) {
        Zorvat::ZorMode::SetMode(static_cast<int>(mode));
        Zorvat::ZorMode::SetDifficulty(static_cast<int>(difficulty));
        v.mode = mode;
        Boot(v);
        Tessik::GameControl::selectedMap = 3;
        // The wave index counts from 0, so 11 is recorded as wave 12.
        Spawner().currentWaveID = 11;
        Zorvat::ZorScoreManager::SetScore(4321);
        // The fraction is cut off, not rounded: 75.9 seconds are recorded as 75.
        Tessik::GameControl::gameDuration = 75.9f;
        ZorLeaderBoard::GameOver();
    }
};

TEST_F(ZorLeaderBoardGameOverTest, RecordsTheMatchAndLogsIt) {
    engine::Store::Get().SetString("playerName", "Mia");
    Zorvat::ZorMode::SetRushMode(true);
    Finish(Zorvat::_GameMode::Express, Zorvat::_Difficulty::Easy);
    ASSERT_EQ(ZorLeaderBoard::localList.size(), 1u);
    // Mode 1 is Express, map 3 comes from selectedMap, the 1 after order 0 is rush mode, and Easy
    // is stored as -1.
    EXPECT_EQ(ZorLeaderBoard::localList[0],
              (Entry{"Mia", 1, 3, 0, 1, 0, 4321, 12, -1, 75, false, ""}));
    EXPECT_NE(ZorLeaderBoard::instance, nullptr);
    bool logged = false;
    // The numbers in the line are the mode, the wave and the duration.
    for (const auto& l : engine::Log::Lines()) logged |= l.text == "new entry: 1   12   75";
    EXPECT_TRUE(logged);
    // Offline (as tests run), nothing goes out.
    EXPECT_EQ(engine::HttpClient::InFlight(), 0u);
}

TEST_F(ZorLeaderBoardGameOverTest, EmptyNameIsRecordedAsNone) {
    // An empty stored name differs from a missing one, which gives "player": it is recorded as
    // "(None)".
    engine::Store::Get().SetString("playerName", "");
    Finish(Zorvat::_GameMode::Classic, Zorvat::_Difficulty::Insane);
    ASSERT_EQ(ZorLeaderBoard::localList.size(), 1u);
    EXPECT_EQ(ZorLeaderBoard::localList[0].name, "(None)");
    EXPECT_EQ(ZorLeaderBoard::localList[0].mode, 0);
    EXPECT_EQ(ZorLeaderBoard::localList[0].diff, 3);
}

TEST_F(ZorLeaderBoardGameOverTest, CampaignAndDevelopmentMatchesRecordNothing) {
    for (bool campaign : {true, false}) {
        // The loop runs two matches in one test, so the statics have to be cleared in between.
        ResetStatics();
        Finish(Zorvat::_GameMode::Classic, Zorvat::_Difficulty::Normal,
               {.devMode = !campaign, .campaignID = campaign ? 2 : 0});
        // Confirms that the match really ran in the intended mode; otherwise an empty list would
        // prove nothing.
        EXPECT_TRUE(campaign ? Zorvat::ZorMode::InCampaign() : Zorvat::ZorMode::InDevMode());
        EXPECT_TRUE(ZorLeaderBoard::localList.empty());
        EXPECT_NE(ZorLeaderBoard::instance, nullptr);  // the component exists all the same
    }
}

TEST_F(ZorLeaderBoardGameOverTest, TheSubmissionSwitchHoldsBackOnlyTheSubmitForThisRun) {
    HungServer server;  // requests stay in flight, so they can be counted
    Zorvat::ZorBuildSetting::leaderboardHost = server.Url();
    for (bool submit : {false, true}) {
        SCOPED_TRACE(submit);
        ResetStatics();
        // Set after ResetStatics, so that the reset cannot undo it.
        ZorLeaderBoard::online = true;
        ZorLeaderBoard::enableSubmission = submit;
        Finish(Zorvat::_GameMode::Classic, Zorvat::_Difficulty::Hard);
        // The local entry is recorded with the switch on or off.
        EXPECT_EQ(ZorLeaderBoard::localList.size(), 1u);
        // The submit when it is on; the two list fetches of the first start two frames later.
        EXPECT_EQ(engine::HttpClient::InFlight(), submit ? 1u : 0u);
        engine::Engine::StepHeadless(2);
        // With submission on, 1 submit + 2 fetches = 3 requests are open; with it off, the 2
        // fetches remain.
        EXPECT_EQ(engine::HttpClient::InFlight(), submit ? 3u : 2u);
    }
    // The host is static and points at this test's own server, so it must not carry over into
    // later tests.
    Zorvat::ZorBuildSetting::ResetState();
    ZorLeaderBoard::ResetState();
    EXPECT_TRUE(ZorLeaderBoard::enableSubmission);  // never stored: a new run has it on
}

}  // namespace
