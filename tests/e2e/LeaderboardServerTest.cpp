// The leaderboard server binary against what anyone may send it: every refused submission
// gets a 4xx with its reason and changes no list; the rate limit, HTTPS, bad start-up options.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "../tools/TestServers.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

namespace {

// Submissions are posted to kSubmit, and a GET on it is answered with 405. A result sent with
// Mode=0 shows up in the kClassic list and one with Mode=1 in the kExpress list.
constexpr const char* kSubmit = "/mobile/data-post.php";
constexpr const char* kClassic = "/mobile/classic-get-new.php";
constexpr const char* kExpress = "/mobile/express-get-new.php";
constexpr const char* kForm = "application/x-www-form-urlencoded";

// Values are pasted in as given, so a caller percent-encodes them itself, and `extra` has to begin
// with "&". With the defaults the list line is "Ana:500:12:300:1:2": name, score, wave, duration,
// difficulty, map.
std::string Body(const std::string& name = "Ana", const std::string& score = "500",
                 const std::string& extra = "") {
    return "Name=" + name + "&Score=" + score +
           "&Wave=12&Duration=300&Difficulty=1&Map=2&Mode=0&Version=1.9.8.1" + extra;
}

// Both lists, as text.
std::string Lists(httplib::Client& c) {
    // A request without an answer becomes "?", so a dead server gives "?|?" and cannot pass for
    // two empty lists, which give "|".
    auto a = c.Get(kClassic);
    auto b = c.Get(kExpress);
    return (a ? a->body : "?") + "|" + (b ? b->body : "?");
}

TEST(LeaderboardServer, RefusedSubmissionsGetAReasonAndChangeNothing) {
    TempDir dir;
    // The rate limit is off because this test posts far more often than a small burst allows, and
    // a 429 would hide the status each case is about.
    ServerProcess server({"--db", dir / "lb.db", "--rate-limit", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    httplib::Client c("127.0.0.1", server.port);
    // The name decodes to "A:na" plus a line break, the two characters that separate fields and
    // records in a list. Kept as sent, they would split this record.
    auto ok = c.Post(kSubmit, Body("A%3Ana%0A"), kForm);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "ok");
    const std::string before = Lists(c);
    EXPECT_EQ(before, "Ana:500:12:300:1:2\n|");  // ":" and the line break taken out

    // `reasonHas` only has to occur somewhere in the answer's body. The content type comes last
    // with a default, so just the media type cases name one.
    struct Case {
        std::string body;
        int status;
        const char* reasonHas;
        const char* contentType = kForm;
    };
    // Each form has one thing wrong, so the reason can only point at that. In "%C3%28" the first
    // byte opens a two-byte UTF-8 sequence that the second does not continue, and "%G0" is not
    // hexadecimal. The type ending in XYZ shows that matching the start of the media type is not
    // enough.
    const std::vector<Case> cases = {
        {"Score=5&Wave=1&Duration=1&Difficulty=0&Map=0&Mode=0&Version=1.9.8.1", 400,
         "missing field Name"},
        {Body("Ana", "1000000001"), 400, "Score"},
        {Body("Ana", "abc"), 400, "Score"},
        {Body("Ana", "500", "&Score=7"), 400, "twice"},
        {"Name=Ana&Score=5&Wave=0&Duration=1&Difficulty=0&Map=0&Mode=0&Version=1.9.8.1", 400,
         "Wave"},
        {"Name=Ana&Score=5&Wave=1&Duration=1&Difficulty=9&Map=0&Mode=0&Version=1.9.8.1", 400,
         "Difficulty"},
        {"Name=Ana&Score=5&Wave=1&Duration=1&Difficulty=0&Map=5&Mode=0&Version=1.9.8.1", 400,
         "Map"},
        {"Name=Ana&Score=5&Wave=1&Duration=1&Difficulty=0&Map=0&Mode=3&Version=1.9.8.1", 400,
         "Mode"},
        {"Name=Ana&Score=5&Wave=1&Duration=-5&Difficulty=0&Map=0&Mode=0&Version=1.9.8.1", 400,
         "Duration"},
        {"Name=Ana&Score=5&Wave=1&Duration=1&Difficulty=0&Map=0&Mode=0&Version=0.1", 400,
         "Version"},
        {Body(std::string(25, 'x')), 400, "24"},
        {Body("%C3%28"), 400, "UTF-8"},
        {Body("Ana%G0"), 400, "malformed"},
        {Body(), 415, "form", "text/plain"},
        {Body(), 415, "form", "multipart/form-data; boundary=x"},
        {Body(), 415, "form", "application/x-www-form-urlencodedXYZ"},
        {Body("Ana", "5", "&Pad=" + std::string(4000, 'x')), 413, "too large"},
    };
    for (const Case& k : cases) {
        // The cut keeps the 4000 padding characters out of a failure message.
        SCOPED_TRACE(k.body.substr(0, 120));
        auto res = c.Post(kSubmit, k.body, k.contentType);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, k.status);
        EXPECT_NE(res->body.find(k.reasonHas), std::string::npos) << res->body;
    }
    // The media type with a parameter is a form all the same.
    auto charset =
        c.Post(kSubmit, Body("Cy", "400"), "application/x-www-form-urlencoded; charset=UTF-8");
    ASSERT_TRUE(charset);
    EXPECT_EQ(charset->status, 200);
    auto get = c.Get(kSubmit);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    auto other = c.Get("/mobile/other.php");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    // One comparison at the end covers all the refusals above: had any been stored, an extra line
    // would appear beside the two accepted ones.
    EXPECT_EQ(Lists(c), "Ana:500:12:300:1:2\nCy:400:12:300:1:2\n|");
}

TEST(LeaderboardServer, EachAddressIsRateLimited) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db", "--rate-limit", "1"});  // burst of 3
    ASSERT_TRUE(server.Running()) << server.firstLine;
    httplib::Client c("127.0.0.1", server.port);
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        auto res = c.Post(kSubmit, Body("R" + std::to_string(i)), kForm);
        // A lost answer is recorded as 0 instead of ending the loop, so the comparison shows the
        // whole sequence.
        statuses.push_back(res ? res->status : 0);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429, 429}));
    // What was refused is not stored.
    server.Stop();
    // The first server is stopped before this one opens the same database file, so the list is
    // read from what was stored on disk.
    ServerProcess again({"--db", dir / "lb.db", "--rate-limit", "0"});
    httplib::Client d("127.0.0.1", again.port);
    EXPECT_EQ(Lists(d), "R0:500:12:300:1:2\nR1:500:12:300:1:2\nR2:500:12:300:1:2\n|");
}

TEST(LeaderboardServer, ServesHttpsWithItsCertificate) {
    TempDir dir;
    if (!MakeCertificate(dir)) GTEST_SKIP() << "openssl cannot make a test certificate here";
    ServerProcess server(
        {"--db", dir / "lb.db", "--cert", dir / "cert.pem", "--key", dir / "key.pem"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    engine::Engine::Reset();
    // The client settings are shared by all requests, so the test's certificate has to be named
    // here before the first HTTPS request goes out.
    engine::HttpClient::settings.caFile = dir / "cert.pem";
    auto post = engine::HttpClient::PostForm(server.Url("https", "localhost") + kSubmit,
                                             {{"Name", "Tls"},
                                              {"Score", "1"},
                                              {"Wave", "1"},
                                              {"Duration", "1"},
                                              {"Difficulty", "0"},
                                              {"Map", "0"},
                                              {"Mode", "1"},
                                              {"Version", "1.9.8.1"}});
    // PostForm only starts the request. It has to finish before the list is asked for, or the list
    // could be read without the new result.
    engine::HttpClient::WaitIdle(10);
    EXPECT_TRUE(post->Ok()) << post->error;
    auto list = engine::HttpClient::Get(server.Url("https", "localhost") + kExpress);
    // Plain HTTP to the port that serves HTTPS must fail, not fall back to an unencrypted answer.
    auto plain = engine::HttpClient::Get(server.Url("http", "localhost") + kExpress);
    engine::HttpClient::WaitIdle(10);
    // Put back so that later tests in this process do not inherit the certificate file.
    engine::HttpClient::settings = {};
    EXPECT_EQ(list->body, "Tls:1:1:1:0:0\n");
    EXPECT_FALSE(plain->Ok());
}

TEST(LeaderboardServer, BadStartUpOptionsStopWithAMessage) {
    TempDir dir;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--db", "/nonexistent-dir/x/lb.db"},
             {"--db", dir / "lb.db", "--cert", dir / "missing.pem", "--key", dir / "missing.pem"},
             {"--db", dir / "lb.db", "--cert", dir / "only-cert.pem"},
             {"--postgres",
              "host=127.0.0.1 port=" + std::to_string(DeadPort()) + " connect_timeout=2"},
         }) {
        // args[1] is the value of the first option, so every case needs at least two arguments.
        SCOPED_TRACE(args[1]);
        ServerProcess server(args);
        EXPECT_FALSE(server.Running());
        EXPECT_NE(server.Stop(), 0);
    }
}

}  // namespace
