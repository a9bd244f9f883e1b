// The leaderboard server against clients that mean harm, on loopback, each bounded in count
// and time: bodies refused before they are read, slow clients that hold no thread and lose
// their connection at the request deadline, connection limits per address and in total,
// bounded headers, no ranges, pipelined requests all answered, SIGTERM with clients dripping.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../tools/TestServers.h"
#include "tools/leaderboard-server/load/RawHttp.h"

namespace {

using RawHttp::Connection;
constexpr const char* kSubmit = "/mobile/data-post.php";
constexpr const char* kClassic = "/mobile/classic-get-new.php";
constexpr const char* kHead =
    "POST /mobile/data-post.php HTTP/1.1\r\nHost: leaderboard\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";
const std::string kForm =
    "Name=Ana&Score=500&Wave=12&Duration=300&Difficulty=1&Map=2&Mode=0&Version=1.9.8.1";

// One request on a fresh connection; the answer (status 0 when there was none).
RawHttp::Answer Ask(int port, const std::string& request, int timeoutMs = 5000) {
    Connection c;
    if (!c.Open(port) || !c.Send(request)) return {};
    return c.Read(timeoutMs).value_or(RawHttp::Answer{});
}

std::string List(int port) {
    return Ask(port, RawHttp::Get(kClassic, "Connection: close\r\n")).body;
}

// Connections from `n` addresses of their own that have sent half a request head.
std::vector<Connection> Dripping(int port, int n, int block = 1) {
    std::vector<Connection> conns;
    for (int i = 0; i < n; ++i) {
        Connection c;
        if (c.Open(port, RawHttp::LoopbackAddress(block, i)) &&
            c.Send("GET /mobile/classic-get-new.php HTTP/1.1\r\nHost: leader"))
            conns.push_back(std::move(c));
    }
    return conns;
}

// SIGTERM, then the exit status when it came within `seconds` (else -2, and it is killed).
int StopWithin(ServerProcess& server, double seconds) {
    kill(server.pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(server.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(server.pid, SIGKILL);
            waitpid(server.pid, &status, 0);
            server.pid = -1;
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LeaderboardHostile, BodiesAreRefusedBeforeTheyAreRead) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db", "--rate-limit", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    const std::string padded = kForm + "&Pad=" + std::string(4000, 'x');
    char size[16];
    std::snprintf(size, sizeof size, "%zx", padded.size());

    // A chunked submission, however small, and a POST without a length that half-closes.
    auto chunked = Ask(server.port, std::string(kHead) + "Transfer-Encoding: chunked\r\n\r\n" +
                                        size + "\r\n" + padded + "\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.status, 411);
    {
        Connection c;
        ASSERT_TRUE(c.Open(server.port));
        ASSERT_TRUE(c.Send(std::string(kHead) + "\r\n" + kForm));
        shutdown(c.Fd(), SHUT_WR);
        auto a = c.Read(5000);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 411);
    }
    // 200 MB announced: refused on the head alone, with nothing of the body sent.
    auto announced = Ask(server.port, std::string(kHead) + "Content-Length: 200000000\r\n\r\n");
    EXPECT_EQ(announced.status, 413);
    EXPECT_NE(announced.body.find("too large"), std::string::npos);
    // 300 MB chunked, streamed: the server stops it at once; only what the sockets' buffers
    // hold gets out.
    {
        Connection c;
        ASSERT_TRUE(c.Open(server.port));
        const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
        long long sent = 0;
        if (c.Send(std::string(kHead) + "Transfer-Encoding: chunked\r\n\r\n"))
            while (sent < 300000000 && c.Send(chunk)) sent += static_cast<long long>(chunk.size());
        EXPECT_LT(sent, 32000000);
    }
    // Over 2 KB with its length: refused after it is read, and the connection goes on.
    {
        Connection c;
        ASSERT_TRUE(c.Open(server.port));
        ASSERT_TRUE(c.Send(RawHttp::PostForm(kSubmit, padded) + RawHttp::Get(kClassic)));
        auto refused = c.Read(5000);
        auto list = c.Read(5000);
        ASSERT_TRUE(refused && list);
        EXPECT_EQ(refused->status, 413);
        EXPECT_EQ(list->status, 200);
    }
    EXPECT_EQ(List(server.port), "");  // nothing was stored
}

TEST(LeaderboardHostile, SlowClientsHoldNoThreadAndLoseTheirConnectionAtTheDeadline) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db", "--request-timeout", "2"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    ASSERT_EQ(Ask(server.port, RawHttp::PostForm(kSubmit, kForm)).status, 200);
    // More slow clients than the server has threads, each from an address of its own.
    std::vector<Connection> slow = Dripping(server.port, 100);
    ASSERT_EQ(slow.size(), 100u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(List(server.port), "Ana:500:12:300:1:2\n") << i;
    // Two seconds for a whole request: then every one of them is cut.
    int cut = 0;
    for (Connection& c : slow) cut += c.ClosedByPeer(4000) ? 1 : 0;
    EXPECT_EQ(cut, 100);
}

TEST(LeaderboardHostile, ConnectionsAreBoundedPerAddressAndInTotal) {
    TempDir dir;
    {
        ServerProcess server({"--db", dir / "lb.db", "--max-connections-per-address", "4"});
        ASSERT_TRUE(server.Running()) << server.firstLine;
        std::vector<Connection> mine = Dripping(server.port, 1);
        for (int i = 0; i < 5; ++i) {
            Connection c;
            ASSERT_TRUE(c.Open(server.port, RawHttp::LoopbackAddress(1, 0)));
            mine.push_back(std::move(c));
        }
        // The first four stay; the fifth and sixth are closed unanswered.
        EXPECT_TRUE(mine[4].ClosedByPeer(2000));
        EXPECT_TRUE(mine[5].ClosedByPeer(2000));
        EXPECT_FALSE(mine[3].ClosedByPeer(200));
        // Another address is served meanwhile.
        EXPECT_EQ(Ask(server.port, RawHttp::Get(kClassic)).status, 200);
    }
    {
        ServerProcess server({"--db", dir / "lb.db", "--max-connections", "8", "--threads", "1",
                              "--max-connections-per-address", "0"});
        ASSERT_TRUE(server.Running()) << server.firstLine;
        std::vector<Connection> held = Dripping(server.port, 8);
        ASSERT_EQ(held.size(), 8u);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // A ninth waits in the queue of the listening socket, costing the server nothing,
        // until there is room again.
        Connection extra;
        ASSERT_TRUE(extra.Open(server.port, RawHttp::LoopbackAddress(2, 0)));
        ASSERT_TRUE(extra.Send(RawHttp::Get(kClassic)));
        EXPECT_FALSE(extra.Read(500));
        held.clear();
        auto a = extra.Read(5000);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->status, 200);
    }
}

TEST(LeaderboardHostile, SigtermStopsTheServerWhileClientsDrip) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    std::vector<Connection> slow = Dripping(server.port, 20);
    std::atomic<bool> dripping{true};
    std::thread drip([&] {
        while (dripping) {
            for (Connection& c : slow) c.Send("e");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(StopWithin(server, 5), 0);
    dripping = false;
    drip.join();
}

TEST(LeaderboardHostile, HeadersAreBoundedAndRangesNotServed) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db", "--rate-limit", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    ASSERT_EQ(Ask(server.port, RawHttp::PostForm(kSubmit, kForm)).status, 200);
    std::string lines, ranges = "bytes=0-";
    for (int i = 0; i < 5000; ++i) lines += "X-Line-" + std::to_string(i) + ": y\r\n";
    for (int i = 0; i < 2700; ++i) ranges += ",0-";
    EXPECT_EQ(Ask(server.port, RawHttp::Get(kClassic, lines)).status, 431);
    EXPECT_EQ(Ask(server.port, RawHttp::Get(kClassic, "X-Big: " + std::string(40000, 'b') + "\r\n"))
                  .status,
              431);
    // Ranges are not honoured: the whole list, once, whatever is asked.
    auto ranged = Ask(server.port, RawHttp::Get(kClassic, "Range: " + ranges + "\r\n"));
    EXPECT_EQ(ranged.status, 200);
    EXPECT_EQ(ranged.body, "Ana:500:12:300:1:2\n");
}

TEST(LeaderboardHostile, PipelinedRequestsAreAllAnsweredInOrder) {
    TempDir dir;
    ServerProcess server({"--db", dir / "lb.db", "--rate-limit", "0"});
    ASSERT_TRUE(server.Running()) << server.firstLine;
    struct Case {
        const char* what;
        std::string requests;
        std::vector<std::string> bodies;
    };
    const std::string get10 =
        "GET /mobile/classic-get-new.php HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    const std::vector<Case> cases = {
        {"HTTP/1.1",
         RawHttp::Get(kClassic) + RawHttp::PostForm(kSubmit, kForm) + RawHttp::Get(kClassic) +
             RawHttp::Get("/mobile/express-get-new.php"),
         {"", "ok", "Ana:500:12:300:1:2\n", ""}},
        {"HTTP/1.0 keep-alive",
         get10 + get10 + get10,
         {"Ana:500:12:300:1:2\n", "Ana:500:12:300:1:2\n", "Ana:500:12:300:1:2\n"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Connection c;
        ASSERT_TRUE(c.Open(server.port));
        ASSERT_TRUE(c.Send(k.requests));
        for (const std::string& body : k.bodies) {
            auto a = c.Read(5000);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->status, 200);
            EXPECT_EQ(a->body, body);
        }
    }
}

}  // namespace
