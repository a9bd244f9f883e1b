// The leaderboard server verifies results by playing their replays on our binary: a bot
// match verified, tampered results refused with their reasons, limits that stop a replay
// that never ends, a burst of uploads, SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <future>
#include <iostream>
#include <vector>

#include "../tools/PostgresCluster.h"
#include "VerifyRun.h"

using nlohmann::json;

namespace {

std::vector<std::string> With(std::vector<std::string> args) {
    for (const std::string& a : VerifyRun::Limits()) args.push_back(a);
    return args;
}

std::string Page(int port, const std::string& path) {
    httplib::Client c("127.0.0.1", port);
    auto res = c.Get(path);
    return res ? std::to_string(res->status) + "\n" + res->body : "(no answer)";
}

// Each case submits a result with a replay and expects the verdict to start with `verdict`.
void CheckVerdicts(int port, const VerifyRun::Recorded& match) {
    json raised = match.entry;
    raised["score"] = match.entry["score"].get<int>() + 1;
    json otherMap = match.entry;
    otherMap["map"] = 2;
    const std::string older =
        VerifyRun::Replace(match.replay, "\"game\":\"1.9.8.1\"", "\"game\":\"1.9.7.0\"");
    // A copied header with one pause and an end record a long way off: the match never ends.
    const std::string header = match.replay.substr(0, match.replay.find('\n') + 1);
    const std::string endless =
        header + "{\"args\":{},\"command\":\"pause\",\"frame\":1}\n" +
        "{\"end\":true,\"frames\":1000000000000,\"commands\":1,\"waves\":0}\n";
    const std::string forged = VerifyRun::Replace(match.replay, "\"frame\":", "\"frame\":1");
    struct Case {
        const char* what;
        json entry;
        std::string replay, version, verdict;
    } cases[] = {
        {"the match as played", match.entry, match.replay, "1.9.8.1", "verified"},
        {"its score raised by one", raised, match.replay, "1.9.8.1",
         "refused: the replay's score is"},
        {"another map claimed", otherMap, match.replay, "1.9.8.1",
         "refused: the replay plays another map"},
        {"a replay of another version", match.entry, older, "1.9.7.0",
         "refused: no verifier for version 1.9.7.0"},
        {"a replay that says it is of another version", match.entry, older, "1.9.8.1",
         "refused: the replay is of version 1.9.7.0"},
        {"a replay that never ends", match.entry, endless, "1.9.8.1",
         "refused: the replay did not end within " + std::to_string(VerifyRun::kWallSeconds) +
             " seconds"},
        {"a replay whose frames were edited", match.entry, forged, "1.9.8.1", "refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sent = VerifyRun::Submit(port, c.entry, c.replay, c.version);
        ASSERT_EQ(sent.formStatus, 200);
        ASSERT_EQ(sent.replayStatus, 202) << sent.replayPath;
        const std::string verdict = VerifyRun::Verdict(port, sent.id);
        EXPECT_EQ(verdict.rfind(c.verdict, 0), 0u) << verdict;
        // The token goes with the first upload: a second one is refused.
        httplib::Client again("127.0.0.1", port);
        auto res = again.Post(sent.replayPath, engine::Gzip(c.replay), "application/gzip");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
    }
}

TEST(LeaderboardVerify, ResultsAreVerifiedByTheirReplaysAndTamperedOnesRefused) {
    TempDir dir;
    const auto match = VerifyRun::Record(dir / "match.zr");
    ASSERT_TRUE(match.entry.is_object()) << "the bot match gave no result";
    ServerProcess server(
        With({"--db", dir / "scores.db", "--verify", ZORVAT_BINARY, "--accept-version", "1.9.8.1",
              "--accept-version", "1.9.7.0", "--rate-limit", "0"}));
    ASSERT_TRUE(server.Running()) << server.firstLine;
    CheckVerdicts(server.port, match);

    // The lists: the verified result marked, its replay downloadable as sent.
    const std::string api = Page(server.port, "/api/top?mode=express");
    ASSERT_EQ(api.rfind("200\n", 0), 0u) << api;
    const json top = json::parse(api.substr(4));
    int verified = 0;
    for (const json& e : top["entries"]) verified += e["verified"].get<bool>() ? 1 : 0;
    EXPECT_EQ(verified, 1) << api;
    EXPECT_EQ(Page(server.port, "/replays/1.zr"), "200\n" + match.replay);
    EXPECT_EQ(Page(server.port, "/replays/999.zr").rfind("404", 0), 0u);

    // Uploads the server cannot take.
    httplib::Client c("127.0.0.1", server.port);
    const auto sent = VerifyRun::Submit(server.port, match.entry, "", "1.9.8.1");
    const std::string path = sent.replayPath;
    struct Bad {
        std::string body, type;
        int status;
    } bad[] = {
        {match.replay, "text/plain", 415},
        {"not gzip at all", "application/gzip", 400},
        {engine::Gzip(std::string(17 << 20, 'x')), "application/gzip", 400},  // too large inflated
        {engine::Gzip("{\"format\":\"zorvat-replay\"}\n"), "application/gzip", 400},  // no build
    };
    for (const Bad& b : bad) {
        auto res = c.Post(path, b.body, b.type);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, b.status) << res->body;
    }
    auto wrongToken = c.Post(path.substr(0, path.find("token=") + 6) + std::string(32, 'a'),
                             engine::Gzip(match.replay), "application/gzip");
    ASSERT_TRUE(wrongToken);
    EXPECT_EQ(wrongToken->status, 404);
    EXPECT_EQ(server.Stop(), 0);
}

TEST(LeaderboardVerify, FiftyUploadsAtOnceAllFinishAndRequireVerifiedListsOnlyThose) {
    TempDir dir;
    const auto match = VerifyRun::Record(dir / "match.zr");
    ASSERT_TRUE(match.entry.is_object());
    ServerProcess server(
        With({"--db", dir / "scores.db", "--verify", ZORVAT_BINARY, "--require-verified",
              "--verify-workers", "4", "--rate-limit", "0", "--max-connections-per-address", "0"}));
    ASSERT_TRUE(server.Running()) << server.firstLine;
    std::vector<std::future<std::string>> all;
    for (int i = 0; i < 50; ++i)
        all.push_back(std::async(std::launch::async, [&, i] {
            json e = match.entry;
            if (i % 10 == 9) e["score"] = e["score"].get<int>() + 1;  // five tampered
            const auto sent =
                VerifyRun::Submit(server.port, e, match.replay, "1.9.8.1", "P" + std::to_string(i));
            if (sent.replayStatus != 202) return "upload " + std::to_string(sent.replayStatus);
            // Fifty verifications share four workers: on two cores under the sanitizers the
            // last verdict can take minutes, so the wait only catches a queue that stalls.
            return VerifyRun::Verdict(server.port, sent.id, 360);
        }));
    int verified = 0, refused = 0;
    for (auto& f : all) {
        const std::string v = f.get();
        verified += v == "verified";
        refused += v.rfind("refused: the replay's score", 0) == 0;
    }
    EXPECT_EQ(verified, 45);
    EXPECT_EQ(refused, 5);
    // A submission without its replay, and the refused ones, stay off the lists.
    VerifyRun::Submit(server.port, match.entry, "", "1.9.8.1", "NoReplay");
    const std::string list = Page(server.port, "/mobile/express-get-new.php");
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1 + 45) << list;
    EXPECT_EQ(list.find("NoReplay"), std::string::npos);
    EXPECT_EQ(list.find("P9:"), std::string::npos);
    EXPECT_EQ(server.Stop(), 0);
}

TEST(LeaderboardVerify, PostgresStoresVerdictsAndReplays) {
    PostgresCluster pg;
    if (!pg.Up()) {
        std::cout << "skipping the PostgreSQL test: " << pg.unavailable << "\n";
        GTEST_SKIP() << pg.unavailable;
    }
    TempDir dir;
    const auto match = VerifyRun::Record(dir / "match.zr");
    ASSERT_TRUE(match.entry.is_object());
    ServerProcess server(
        With({"--postgres", pg.Conninfo(), "--pool", "2", "--verify", ZORVAT_BINARY,
              "--accept-version", "1.9.8.1", "--accept-version", "1.9.7.0", "--rate-limit", "0"}),
        {pg.PasswordEnv()});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    CheckVerdicts(server.port, match);
    EXPECT_EQ(Page(server.port, "/replays/1.zr"), "200\n" + match.replay);
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
