// The engine's HTTP client: requests complete during frames, routines resume on completion,
// failures and timeouts are reported, frames never wait on the network, TLS is verified.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "../../tools/TestServers.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/Time.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;

// An in-process server on a free port, serving on its own thread.
class LocalServer {
  public:
    // Uses the caller's server if one is passed, without owning it, and otherwise creates its own.
    // Routes go in first, then the port is bound, then the thread starts. The constructor returns
    // once the server is running, so a test can send requests straight away and the destructor has
    // a running server to stop.
    explicit LocalServer(httplib::Server* server = nullptr)
        : own_(server ? nullptr : new httplib::Server), s_(server ? server : own_.get()) {
        s_->Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello:1:2\n", "text/plain");
        });
        // Returns the content type and the raw body joined by a bar, so one comparison checks both
        // the header and the encoding.
        s_->Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.get_header_value("Content-Type") + "|" + q.body, "text/plain");
        });
        s_->Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such list", "text/plain");
        });
        // 3 << 20 is 3,145,728 bytes, three times the body limit that the failure test sets.
        s_->Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(3 << 20, 'x'), "text/plain");
        });
        s_->set_keep_alive_max_count(1);  // so stopping does not wait on idle connections
        // Binding happens here and not on the thread, so the port is known before anyone asks for
        // a URL.
        port = s_->bind_to_any_port("127.0.0.1");
        // The thread uses this object through its captured pointer, so the object must stay in
        // place until the destructor has joined it.
        thread_ = std::thread([this] { s_->listen_after_bind(); });
        while (!s_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listen call return, and only then can the join finish. Destroying a
    // std::thread that is still joinable would end the program. A server passed in by the caller
    // must still be alive here.
    ~LocalServer() {
        s_->stop();
        thread_.join();
    }
    // Scheme and host can be changed on their own, so the TLS test reaches the same port under a
    // matching and a non-matching name.
    std::string Url(const std::string& path, const char* scheme = "http",
                    const char* host = "127.0.0.1") const {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port) + path;
    }
    int port = 0;

  private:
    // Must stay declared before s_, whose initialiser reads it; members are initialised in
    // declaration order. It is null when the caller supplied the server.
    std::unique_ptr<httplib::Server> own_;
    httplib::Server* s_;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    // The reset comes first, so requests still in flight are cancelled before the settings return
    // to their defaults. The settings are static and would otherwise carry over into the next
    // test.
    void TearDown() override {
        engine::Engine::Reset();
        HttpClient::settings = {};
    }
    // Steps frames until the request is done (at most ~20 s of wall time); the frame count.
    static int FramesUntilDone(const HttpRequest& r) {
        int frames = 0;
        // The limit uses a real clock because the network does not follow game time. On reaching
        // it the loop returns with the request unfinished, so callers still have to check Done().
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!r.Done() && std::chrono::steady_clock::now() < end) {
            engine::Engine::StepHeadless();
            ++frames;
            // Gives the network and server threads time to run, and keeps the frame count from
            // growing without bound during a wait.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return frames;
    }
};

// The request is taken by value, so the coroutine keeps it alive while suspended. The frame
// counter is a plain pointer, so the variable behind it must outlive the routine.
engine::Routine AwaitRequest(std::shared_ptr<HttpRequest> r, uint64_t* resumedFrame) {
    co_await engine::HttpWait(r);
    *resumedFrame = engine::Time::frameCount;
}

TEST_F(HttpClientTest, GetAndFormPostCompleteAndResumeTheWaitingRoutine) {
    LocalServer server;
    auto get = HttpClient::Get(server.Url("/text"));
    uint64_t resumed = 0;
    // The routine starts before any frame is stepped, so it is already waiting when the response
    // arrives.
    engine::Scheduler::Start(nullptr, AwaitRequest(get, &resumed));
    EXPECT_FALSE(get->Done());  // nothing completes outside a frame
    FramesUntilDone(*get);
    EXPECT_TRUE(get->Ok()) << get->error;
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "hello:1:2\n");
    EXPECT_EQ(resumed, engine::Time::frameCount);  // on the frame it completed

    // Fields in order, each escaped: a name may hold anything.
    auto post = HttpClient::PostForm(server.Url("/echo"),
                                     {{"Name", "A&B=C: ü\n"}, {"Score", "-1"}, {"Version", "1.9"}});
    FramesUntilDone(*post);
    ASSERT_TRUE(post->Ok()) << post->error;
    // The space becomes %20 and not a plus sign, ü becomes its two UTF-8 bytes C3 BC, and the
    // newline becomes %0A. Unescaped, the & and = inside the name would split the field.
    EXPECT_EQ(
        post->body,
        "application/x-www-form-urlencoded|Name=A%26B%3DC%3A%20%C3%BC%0A&Score=-1&Version=1.9");
    // Finished requests leave the count even though the test still holds both handles.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, FailuresAreReportedAsErrors) {
    LocalServer server;
    // Has to be set before the requests are made; TearDown puts the default back.
    HttpClient::settings.maxBodyBytes = 1 << 20;
    // errorHas is text that the error message must contain. A status of 0 means that the status is
    // not checked.
    struct Case {
        std::string url;
        const char* errorHas;
        long status;
    };
    // An answer with status 404 counts as a failure although the exchange itself worked. The
    // oversized body keeps status 200, so Ok() cannot be judged from the status alone.
    const std::vector<Case> cases = {
        {server.Url("/missing"), "404", 404},
        {"http://127.0.0.1:" + std::to_string(DeadPort()) + "/x", "", 0},
        {server.Url("/huge"), "too large", 200},
        {"ftp://127.0.0.1/x", "", 0},  // only web addresses
        {"not a url", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = HttpClient::Get(c.url);
        FramesUntilDone(*r);
        // Comes first because the stepping loop may have given up, and the checks below mean
        // nothing for a request that is still open.
        ASSERT_TRUE(r->Done());
        EXPECT_FALSE(r->Ok());
        EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
        if (c.status) {
            EXPECT_EQ(r->status, c.status);
        }
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOutWhileFramesRun) {
    HungServer hung;
    // 600 ms keeps the test short and is far below the 20 s at which the stepping loop gives up.
    HttpClient::settings.totalTimeoutMs = 600;
    auto r = HttpClient::Get(hung.Url() + "/mobile/classic-get-new.php");
    uint64_t resumed = 0;
    engine::Scheduler::Start(nullptr, AwaitRequest(r, &resumed));
    const auto start = std::chrono::steady_clock::now();
    const int frames = FramesUntilDone(*r);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(r->Done());
    EXPECT_FALSE(r->Ok());
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    // The bound sits a little under the 0.6 s timeout to leave room for timer differences.
    EXPECT_GE(waited, 0.5);
    // Were a frame to wait on the socket, the timeout would pass within a frame or two.
    EXPECT_GT(frames, 100);
    // A failed request wakes its waiting routine on the completing frame, just as a successful one
    // does.
    EXPECT_EQ(resumed, engine::Time::frameCount);
}

TEST_F(HttpClientTest, ResetCancelsWhatIsInFlight) {
    HungServer hung;
    auto r = HttpClient::Get(hung.Url());
    engine::Engine::StepHeadless();
    EXPECT_EQ(HttpClient::InFlight(), 1u);
    // Here the request completes without a frame: the reset itself marks it done with an error,
    // and the handle held by the test stays readable.
    engine::Engine::Reset();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    EXPECT_TRUE(r->Done());
    EXPECT_EQ(r->error, "cancelled");
}

TEST_F(HttpClientTest, WaitIdleWaitsForCompletionOrItsLimit) {
    LocalServer server;
    auto quick = HttpClient::Get(server.Url("/text"));
    // The test steps no frames here, so WaitIdle has to bring the request to completion by itself.
    EXPECT_TRUE(HttpClient::WaitIdle(10));
    EXPECT_TRUE(quick->Ok());
    HungServer hung;
    auto slow = HttpClient::Get(hung.Url());
    // Reaching the limit returns false and leaves the request pending; it is not cancelled.
    EXPECT_FALSE(HttpClient::WaitIdle(0.2));
    EXPECT_FALSE(slow->Done());
}

TEST_F(HttpClientTest, CertificatesAndHostNamesAreVerified) {
    TempDir dir;
    if (!MakeCertificate(dir)) GTEST_SKIP() << "openssl cannot make a test certificate here";
    httplib::SSLServer tls((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    // Declared after tls, so it is destroyed first and stops the server while that still exists.
    // The same routes are now served over TLS.
    LocalServer server(&tls);
    struct Case {
        const char* what;
        const char* host;
        bool trusted, ok;
    };
    // Neighbouring cases differ in one condition: first trust is added, then the host name is
    // changed. Success needs both.
    for (Case c : {Case{"untrusted certificate", "localhost", false, false},
                   Case{"trusted, name matches", "localhost", true, true},
                   Case{"trusted, another name", "127.0.0.1", true, false}}) {
        SCOPED_TRACE(c.what);
        // The server's own certificate doubles as the trusted CA file. The setting changes between
        // requests and must take effect on the next one.
        HttpClient::settings.caFile = c.trusted ? dir / "cert.pem" : "";
        auto r = HttpClient::Get(server.Url("/text", "https", c.host));
        FramesUntilDone(*r);
        EXPECT_EQ(r->Ok(), c.ok) << r->error;
        if (c.ok) {
            EXPECT_EQ(r->body, "hello:1:2\n");
        }
    }
}

}  // namespace
