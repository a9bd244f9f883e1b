// The leaderboard server on PostgreSQL: a scenario's match stored and listed, the refusals,
// ranking, and two servers sharing one database.
#include <gtest/gtest.h>

#include <iostream>

#include "../tools/PostgresCluster.h"
#include "LeaderboardRun.h"

using nlohmann::json;

namespace {

TEST(LeaderboardPostgres, MatchesRefusalsAndTwoServersShareOneDatabase) {
    PostgresCluster pg;
    if (!pg.Up()) {
        std::cout << "skipping the PostgreSQL test: " << pg.unavailable << "\n";
        GTEST_SKIP() << pg.unavailable;
    }
    ServerProcess a({"--postgres", pg.Conninfo(), "--pool", "2"}, {pg.PasswordEnv()});
    ASSERT_TRUE(a.Running()) << a.firstLine;
    ServerProcess b({"--postgres", pg.Conninfo(), "--pool", "2", "--rate-limit", "0"},
                    {pg.PasswordEnv()});
    ASSERT_TRUE(b.Running()) << b.firstLine;  // the second start finds the schema in place

    const auto run = LeaderboardRun::RunInProcess(LeaderboardRun::FinishMatch(a.Url(), "Pat"));
    ASSERT_EQ(run.status, 0) << run.err;
    const json* after = run.Labelled("after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(LeaderboardRun::Names(*after, "globalExpress"), std::vector<std::string>{"Pat"});
    EXPECT_TRUE(run.Logged("submitted   ok"));

    // Through the other server: ranking by score, ties to the earlier, and refusals.
    httplib::Client c("127.0.0.1", b.port);
    const char* form = "application/x-www-form-urlencoded";
    auto post = [&](const std::string& name, int score, const char* extra = "") {
        auto r = c.Post("/mobile/data-post.php",
                        "Name=" + name + "&Score=" + std::to_string(score) +
                            "&Wave=9&Duration=99&Difficulty=2&Map=1&Mode=1&Version=1.9.8.1" + extra,
                        form);
        return r ? r->status : 0;
    };
    EXPECT_EQ(post("Hi", 900), 200);
    EXPECT_EQ(post("Tie1", 500), 200);
    EXPECT_EQ(post("Tie2", 500), 200);
    const std::string before = LeaderboardRun::FetchList(a.port, "/mobile/express-get-new.php");
    EXPECT_EQ(before.rfind("Hi:900:9:99:2:1\nTie1:500:9:99:2:1\nTie2:500:9:99:2:1\n", 0), 0u)
        << before;
    EXPECT_NE(before.find("Pat:"), std::string::npos);
    EXPECT_EQ(post("Bad", -5), 400);
    EXPECT_EQ(post("x'); DROP TABLE scores;", 7), 200);  // stored as a name, nothing more
    EXPECT_EQ(post("Dup", 1, "&Mode=0"), 400);
    const std::string now = LeaderboardRun::FetchList(b.port, "/mobile/express-get-new.php");
    EXPECT_NE(now.find("x'); DROP TABLE scores;:7:"), std::string::npos) << now;
    EXPECT_EQ(LeaderboardRun::FetchList(b.port, "/mobile/classic-get-new.php"), "");
    EXPECT_EQ(a.Stop(), 0);
    EXPECT_EQ(b.Stop(), 0);
}

}  // namespace
