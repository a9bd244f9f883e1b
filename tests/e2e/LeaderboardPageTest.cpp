// The leaderboard's web page in a real browser (headless Chromium): names that are markup,
// quotes and right-to-left text stay text, the filters, a phone-sized screenshot; and the
// JSON lists.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "../tools/TestServers.h"
#include "engine/net/HttpClient.h"

namespace {

// Chromium's output for the page, or nothing when it is not installed.
std::string Chromium(const TempDir& dir, const std::string& what, const std::string& url) {
    // Counts calls for the whole process, so successive runs get profile1, profile2 and so on
    // under the temporary folder, and no run meets the state or lock of an earlier one.
    static int profile = 0;
    // A browser that hangs gets SIGTERM after 60 s and SIGKILL 5 s later, which closes the pipe
    // and ends the read loop below.
    std::string cmd =
        "timeout -k 5 60 chromium --headless --disable-gpu --no-first-run "
        "--disable-background-networking --disable-component-update "
        "--disable-sync --user-data-dir=" +
        dir / ("profile" + std::to_string(++profile)) + " ";
    if (geteuid() == 0) cmd += "--no-sandbox ";  // Chromium refuses to run as root otherwise
    // `what` is left unquoted so that it can hold several options; the URL is quoted because a
    // bare & would end the shell command. Neither may contain a single quote. Dropping stderr
    // keeps browser messages out of the returned text.
    cmd += what + " '" + url + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // The exit status is dropped, so a failed or timed-out run shows only as missing output, and
    // callers must check for what they expect.
    pclose(p);
    return out;
}

TEST(LeaderboardPage, ABrowserShowsNamesAsTextFiltersAndFitsAPhone) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
        std::cout << "skipping the browser test: chromium is not installed\n";
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh)";
    }
    TempDir dir;
    ServerProcess server({"--db", dir / "scores.db", "--rate-limit", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    httplib::Client c("127.0.0.1", server.port);
    // Listed by falling score, so the index here is also the expected order. rows[1] and rows[2]
    // share map 1 and difficulty 2, which the filter checks rely on.
    struct Row {
        std::string name;
        int score, map, difficulty;
    } rows[] = {
        {"<script>x()</script>", 900, 0, 1},
        {"\"Q\" O'B &amp;", 800, 1, 2},
        {"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 123", 700, 1, 2},  // Arabic, then digits
        {"Plain", 600, 4, -1},
    };
    for (const Row& r : rows) {
        // EncodeForm works on whole pairs, so the name goes in under the key x and substr(2) cuts
        // off "x=". Encoding matters for the second name, whose & would otherwise start a new
        // field.
        const std::string form =
            "Name=" + engine::HttpClient::EncodeForm({{"x", r.name}}).substr(2) +
            "&Score=" + std::to_string(r.score) +
            "&Wave=12&Duration=300&Difficulty=" + std::to_string(r.difficulty) +
            "&Map=" + std::to_string(r.map) + "&Mode=0&Version=1.9.8.1";
        auto res = c.Post("/mobile/data-post.php", form, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << r.name << ": " << res->body;
    }

    // The dump is the parsed document written out again, so text that holds < or & appears
    // escaped.
    const std::string dom = Chromium(dir, "--dump-dom", server.Url() + "/classic");
    ASSERT_NE(dom.find("<table>"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<script"), std::string::npos);  // no element was made of a name
    EXPECT_NE(dom.find("<bdi>&lt;script&gt;x()&lt;/script&gt;</bdi>"), std::string::npos);
    // The name itself contains "&amp;", so its ampersand is escaped once more, while quotes in
    // text stay as they are.
    EXPECT_NE(dom.find("<bdi>\"Q\" O'B &amp;amp;</bdi>"), std::string::npos);
    EXPECT_NE(dom.find("<bdi>" + rows[2].name + "</bdi>"), std::string::npos);
    EXPECT_NE(dom.find("<td>Very hard</td>"), std::string::npos);
    // Ranked by score.
    EXPECT_LT(dom.find("&lt;script"), dom.find("Plain"));

    // Both filters must hold: rows[1] fits, while "Plain" (map 4) and the script name (map 0) drop
    // out.
    const std::string lava =
        Chromium(dir, "--dump-dom", server.Url() + "/classic?map=lava&difficulty=VeryHard");
    EXPECT_NE(lava.find("O'B"), std::string::npos);
    EXPECT_EQ(lava.find("Plain"), std::string::npos);
    EXPECT_EQ(lava.find("&lt;script"), std::string::npos);
    // A bare `selected` attribute is written out as selected="".
    EXPECT_NE(lava.find("<option value=\"lava\" selected=\"\">"), std::string::npos);
    // Every row was posted with Mode=0, so the express list stays empty.
    const std::string express = Chromium(dir, "--dump-dom", server.Url() + "/express");
    EXPECT_NE(express.find("No results yet."), std::string::npos);

    // A phone-sized screenshot (the PNG is kept beside the test's output for a look).
    const std::string png = dir / "phone.png";
    // The returned text is of no use here; the file checks below tell whether the browser ran.
    Chromium(dir, "--window-size=390,844 --screenshot=" + png, server.Url() + "/");
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
    // With an error code the copy cannot throw, so an unwritable working folder does not fail the
    // test.
    std::error_code ignored;
    std::filesystem::copy_file(png, "leaderboard-page-phone.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);

    // The JSON lists carry the names as they are; bad filters are refused.
    auto api = c.Get("/api/top?mode=classic&map=lava");
    ASSERT_TRUE(api);
    ASSERT_EQ(api->status, 200);
    const auto json = nlohmann::json::parse(api->body);
    ASSERT_EQ(json["entries"].size(), 2u);
    EXPECT_EQ(json["entries"][0]["name"], rows[1].name);
    // Rank counts within the filtered list: 800 points is second overall but first on this map.
    EXPECT_EQ(json["entries"][0]["rank"], 1);
    EXPECT_EQ(json["entries"][0]["difficulty"], "VeryHard");
    EXPECT_TRUE(json["entries"][0]["replay"].is_null());
    // One unknown value each for mode, map and difficulty, the last on the HTML page, which must
    // refuse it as the JSON address does.
    for (const char* bad : {"/api/top?mode=arcade", "/api/top?mode=classic&map=moon",
                            "/classic?difficulty=Impossible"}) {
        auto res = c.Get(bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
    auto page = c.Get("/");
    ASSERT_TRUE(page);
    // rfind with position 0 matches only at the start, so this tests the header's prefix and
    // leaves later directives free to change.
    EXPECT_EQ(page->get_header_value("Content-Security-Policy").rfind("default-src 'none'", 0), 0u);
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
