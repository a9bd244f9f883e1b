// A match finished in a scenario, end to end against our leaderboard server started here:
// stored on the server, both lists fetched back; and the game's side when the server is gone
// or never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "../tools/TestServers.h"
#include "LeaderboardRun.h"
#include "RunBinary.h"
#include "engine/net/HttpClient.h"

using LeaderboardRun::FinishMatch;
using LeaderboardRun::Names;
using nlohmann::json;

namespace {

TEST(LeaderboardEndToEnd, AFinishedMatchReachesTheServerAndBothListsComeBack) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db"});
    ASSERT_TRUE(server.Running()) << server.firstLine;

    // The real program, as a player's scenario run would use it.
    {
        std::ofstream(dir / "match.json") << FinishMatch(server.Url(), "Ana").dump();
        const std::string cmd = std::string(ZORVAT_BINARY) + " --headless --scenario " +
                                dir / "match.json" + " > " + dir / "out.txt" + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir / "out.txt");
        LeaderboardRun::Run r;
        for (std::string line; std::getline(in, line);) r.lines.push_back(json::parse(line));
        const json* after = r.Labelled("after");
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(Names(*after, "localList"), std::vector<std::string>{"Ana"});
        EXPECT_TRUE((*after)["globalExpress"]["loaded"]);
        EXPECT_TRUE((*after)["globalClassic"]["loaded"]);
        EXPECT_EQ(Names(*after, "globalExpress"), std::vector<std::string>{"Ana"});
        EXPECT_TRUE((*after)["globalClassic"]["entries"].empty());
        EXPECT_TRUE(r.Logged("submitted   ok"));
        EXPECT_TRUE(r.Logged("new entry: 1   1   49")) << (*after)["log"];
    }
    // A second player's match in process: both on the server, in score order.
    const auto r = LeaderboardRun::RunInProcess(FinishMatch(server.Url(), "Bo"));
    ASSERT_EQ(r.status, 0) << r.err;
    const json* after = r.Labelled("after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Names(*after, "globalExpress"), (std::vector<std::string>{"Ana", "Bo"}));
    const json& first = (*after)["globalExpress"]["entries"][0];
    const json& local = (*after)["localList"]["entries"][0];
    for (const char* key : {"score", "wave", "duration", "diff", "map"})
        EXPECT_EQ(first[key], local[key]) << key;
    EXPECT_EQ(LeaderboardRun::FetchList(server.port, "/mobile/express-get-new.php"),
              "Ana:" + std::to_string(int(local["score"])) +
                  ":1:49:-1:0\nBo:" + std::to_string(int(local["score"])) + ":1:49:-1:0\n");
    EXPECT_EQ(server.Stop(), 0);
}

TEST(LeaderboardEndToEnd, WithTheServerGoneTheErrorIsLoggedAndTheMatchGoesOn) {
    json script = FinishMatch("http://127.0.0.1:" + std::to_string(DeadPort()));
    script["steps"].push_back({{"do", "advance"}, {"seconds", 5}});
    script["steps"].push_back({{"do", "snapshot"}, {"label", "later"}});
    const auto r = LeaderboardRun::RunInProcess(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Logged("error"));
    EXPECT_TRUE(r.Logged("warning - leaderboard data retrival error"));
    EXPECT_FALSE(r.Logged("submitted   ok"));
    const json* later = r.Labelled("later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Names(*later, "localList"), std::vector<std::string>{"Tester"});
    EXPECT_FALSE((*later)["globalExpress"]["loaded"]);
    EXPECT_GT((*later)["time"].get<double>(), (*r.Labelled("after"))["time"].get<double>() + 4.9);
}

TEST(LeaderboardEndToEnd, AServerThatNeverAnswersTimesOutAndFramesKeepRunning) {
    HungServer hung;
    engine::HttpClient::settings.totalTimeoutMs = 1500;
    json script = FinishMatch(hung.Url());
    // While the three requests hang, a thousand frames go by all the same.
    script["steps"] = {{{"do", "nextWave"}},
                       {{"do", "advance"}, {"seconds", 200}, {"until", "gameOverEvent"}},
                       {{"do", "advance"}, {"frames", 1000}},
                       {{"do", "advance"}, {"until", "networkIdle"}, {"limit", 0.1}},
                       {{"do", "advance"}, {"until", "networkIdle"}, {"limit", 20}},
                       {{"do", "snapshot"}, {"label", "after"}}};
    const auto r = LeaderboardRun::RunInProcess(script);
    engine::HttpClient::settings = {};
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines[3]["frame"].get<int>(), r.lines[2]["frame"].get<int>() + 1000);
    EXPECT_FALSE(r.lines[4]["stopped"]);  // still waiting after 0.1 s
    EXPECT_EQ(r.lines[4]["inFlight"], 3);
    EXPECT_TRUE(r.lines[5]["stopped"]);
    EXPECT_EQ(r.lines[5]["inFlight"], 0);
    EXPECT_TRUE(r.Logged("error"));
    EXPECT_TRUE(r.Logged("warning - leaderboard data retrival error"));
    EXPECT_EQ(Names(*r.Labelled("after"), "localList"), std::vector<std::string>{"Tester"});
}

TEST(LeaderboardEndToEnd, WithoutAServerAScenarioSendsNothing) {
    json script = FinishMatch("");
    script["setup"].erase("leaderboard");
    const auto r = LeaderboardRun::RunInProcess(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines[3]["inFlight"], 0);
    EXPECT_FALSE(r.Logged("error"));
    EXPECT_EQ(Names(*r.Labelled("after"), "localList"), std::vector<std::string>{"Tester"});
}

// The command line's choice: --leaderboard serves scripts without their own address, --offline
// silences even a script that names one, and bad addresses are refused.
TEST(LeaderboardEndToEnd, TheCommandLineChoosesTheServerOrNone) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    json script = FinishMatch(server.Url(), "Cli");
    script["setup"].erase("leaderboard");
    std::ofstream(dir / "plain.json") << script.dump();
    std::ofstream(dir / "named.json") << FinishMatch(server.Url(), "Named").dump();

    auto online =
        RunZorvat("--headless --scenario " + dir / "plain.json" + " --leaderboard " + server.Url());
    EXPECT_EQ(online.status, 0) << online.out;
    EXPECT_NE(online.out.find("submitted   ok"), std::string::npos);
    auto offline = RunZorvat("--headless --scenario " + dir / "named.json" + " --offline");
    EXPECT_EQ(offline.status, 0) << offline.out;
    EXPECT_EQ(offline.out.find("submitted"), std::string::npos);
    // Only the online run's match is on the server.
    const std::string list = LeaderboardRun::FetchList(server.port, "/mobile/express-get-new.php");
    EXPECT_EQ(list.rfind("Cli:", 0), 0u) << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1) << list;

    for (const char* bad : {"--leaderboard ftp://127.0.0.1/", "--offline --leaderboard http://a"})
        EXPECT_EQ(RunZorvat(std::string("--headless --frames 1 ") + bad).status, 2) << bad;
}

// A server whose list is hostile: names that are not UTF-8, a record broken by a colon, a map
// that does not exist and more entries than any list holds. The run keeps the sound records
// (names made valid), drops the rest and goes on.
TEST(LeaderboardEndToEnd, AHostileListKeepsItsSoundRecordsAndTheRunGoesOn) {
    std::string reply =
        "Ana:900:55:3600:3:0\nB\xFFo:800:40:2000:-1:4\nA:na:1:2:3:4:5\nCy:700:30:100:0:9\n";
    for (int i = 0; i < 200; ++i) reply += "P" + std::to_string(i) + ":10:1:1:0:0\n";
    CannedServer lying(reply);
    const auto r = LeaderboardRun::RunInProcess(FinishMatch(lying.Url()));
    ASSERT_EQ(r.status, 0) << r.err;
    const json* after = r.Labelled("after");
    ASSERT_NE(after, nullptr);
    for (const char* list : {"globalClassic", "globalExpress"}) {
        SCOPED_TRACE(list);
        const std::vector<std::string> names = Names(*after, list);
        ASSERT_EQ(names.size(), 100u);
        EXPECT_EQ(names[0], "Ana");
        EXPECT_EQ(names[1], "B\xEF\xBF\xBDo");
        EXPECT_EQ(names[2], "P0");
        EXPECT_EQ(names[99], "P97");
    }
    // A server that names no replay path and no JSON list is asked exactly what the game has
    // always asked: one submission and the two lists.
    int posts = 0;
    for (const std::string& line : lying.Requests()) {
        posts += line == "POST /mobile/data-post.php HTTP/1.1";
        EXPECT_TRUE(line == "POST /mobile/data-post.php HTTP/1.1" ||
                    line == "GET /mobile/classic-get-new.php HTTP/1.1" ||
                    line == "GET /mobile/express-get-new.php HTTP/1.1")
            << line;
    }
    EXPECT_EQ(posts, 1);
}

}  // namespace
