// leaderboard-siege: the server under attack while a player uses it. Slow clients drip their
// headers a byte a second, flooding clients submit and fetch as fast as they can, others send
// bodies of hundreds of megabytes; all from addresses of their own on loopback. Meanwhile a
// normal client fetches its list ten times a second; at the end the server gets SIGTERM with
// the attack still on. Prints the normal client's latency, the server's peak memory and how
// long it took to exit; fails when the player waited over a second (p99), the server passed
// 100 MB or took over 2 s to stop. scripts/leaderboard-bench.sh runs it (make bench).
#include <signal.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/leaderboard-server/load/RawHttp.h"

namespace {
using Clock = std::chrono::steady_clock;
using RawHttp::Connection;

constexpr const char* kSubmit = "/mobile/data-post.php";
constexpr const char* kClassic = "/mobile/classic-get-new.php";

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Resident memory of a process in MB; -1 once it is gone.
double ResidentMb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Gone or a zombie (exited, waiting for its parent to collect it).
bool Exited(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] == 'Z' ||
           stat[paren + 2] == 'X';
}

struct Tally {
    std::mutex m;
    std::map<int, long> statuses;  // status -> answers; 0: no answer
    void Add(int status) {
        std::lock_guard lock(m);
        ++statuses[status];
    }
    std::string Text() {
        std::lock_guard lock(m);
        std::string out;
        for (auto [status, n] : statuses)
            out += (out.empty() ? "" : ", ") + std::to_string(n) + " " +
                   (status ? std::to_string(status) : std::string("unanswered"));
        return out.empty() ? "none" : out;
    }
};
}  // namespace

int main(int argc, char** argv) {
    int port = 0, pid = 0, slow = 200, flooders = 16, big = 10;
    double seconds = 10;
    CLI::App app{"The leaderboard server under attack while a player uses it", "leaderboard-siege"};
    app.add_option("--port", port)->required();
    app.add_option("--server-pid", pid, "The server's process, to watch and to stop")->required();
    app.add_option("--slow", slow, "Clients dripping their headers");
    app.add_option("--flooders", flooders, "Addresses submitting and fetching flat out");
    app.add_option("--big", big, "Clients sending bodies of hundreds of megabytes");
    app.add_option("--seconds", seconds, "How long the normal client is measured");
    CLI11_PARSE(app, argc, argv);
    signal(SIGPIPE, SIG_IGN);

    std::atomic<bool> running{true};
    std::vector<std::thread> threads;

    // The slow clients: one thread, a byte a second on each connection, reconnecting when the
    // server cuts one.
    std::atomic<long> cut{0};
    threads.emplace_back([&] {
        std::vector<Connection> conns(static_cast<size_t>(slow));
        std::vector<size_t> sent(conns.size(), 0);
        const std::string drip =
            "GET " + std::string(kClassic) +
            " HTTP/1.1\r\nHost: leaderboard\r\nX-Slow: " + std::string(100000, 'a');
        while (running) {
            const auto round = Clock::now();
            for (size_t i = 0; i < conns.size() && running; ++i) {
                if (!conns[i].IsOpen()) {
                    if (!conns[i].Open(port, RawHttp::LoopbackAddress(1, static_cast<int>(i))))
                        continue;
                    sent[i] = 0;
                }
                if (!conns[i].Send(drip.substr(sent[i] % drip.size(), 1)) ||
                    conns[i].ClosedByPeer(0)) {
                    conns[i].Close();
                    ++cut;
                    continue;
                }
                ++sent[i];
            }
            std::this_thread::sleep_until(round + std::chrono::seconds(1));
        }
    });

    // The flood: kept-alive connections, a submission and a list in turn, no pause.
    Tally flood;
    for (int f = 0; f < flooders; ++f)
        threads.emplace_back([&, f] {
            const std::string from = RawHttp::LoopbackAddress(2, f);
            const std::string post = RawHttp::PostForm(
                kSubmit,
                "Name=flood&Score=5&Wave=1&Duration=1&Difficulty=0&Map=0&Mode=0&Version=1.9.8.1");
            const std::string get = RawHttp::Get(kClassic);
            Connection c;
            for (long n = 0; running; ++n) {
                if (!c.IsOpen() && !c.Open(port, from)) {
                    flood.Add(0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    continue;
                }
                auto a = c.Send(n % 2 ? get : post) ? c.Read(5000) : std::nullopt;
                flood.Add(a ? a->status : 0);
                if (!a) c.Close();
            }
        });

    // Large bodies: chunked without end, or announced at 300 MB, streamed until refused.
    std::atomic<long> bigBodies{0};
    std::atomic<long long> bigMostSent{0};
    for (int b = 0; b < big; ++b)
        threads.emplace_back([&, b] {
            const std::string from = RawHttp::LoopbackAddress(3, b);
            const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
            while (running) {
                Connection c;
                if (!c.Open(port, from)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    continue;
                }
                const std::string head = std::string("POST ") + kSubmit +
                                         " HTTP/1.1\r\nHost: leaderboard\r\nContent-Type: "
                                         "application/x-www-form-urlencoded\r\n" +
                                         (b % 2 ? "Transfer-Encoding: chunked\r\n\r\n"
                                                : "Content-Length: 300000000\r\n\r\n");
                long long sent = 0;
                if (c.Send(head))
                    while (running && sent < 300000000 && c.Send(chunk))
                        sent += static_cast<long long>(chunk.size());
                ++bigBodies;
                long long most = bigMostSent;
                while (sent > most && !bigMostSent.compare_exchange_weak(most, sent)) {
                }
            }
        });

    // The server's memory, sampled throughout.
    std::atomic<double> peakMb{0};
    threads.emplace_back([&] {
        while (running) {
            const double mb = ResidentMb(pid);
            if (mb > peakMb) peakMb = mb;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    // Let the attack build up, then the player.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::vector<double> ms;
    int failed = 0;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        const auto t0 = Clock::now();
        Connection c;
        std::optional<RawHttp::Answer> a;
        if (c.Open(port) && c.Send(RawHttp::Get(kClassic, "Connection: close\r\n")))
            a = c.Read(5000);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!a || a->status != 200) ++failed;
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(100));
    }

    // Stop the server with the attack still on.
    const auto stopAt = Clock::now();
    kill(pid, SIGTERM);
    while (!Exited(pid) && Clock::now() - stopAt < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double stopSeconds = std::chrono::duration<double>(Clock::now() - stopAt).count();
    running = false;
    for (auto& t : threads) t.join();

    const double p99 = Percentile(ms, 0.99);
    std::printf(
        "siege: %d slow clients (%ld connections cut by the request deadline), %d flooding "
        "addresses (answers: %s), %d large-body clients (%ld bodies, at most %.1f MB of one sent "
        "before the refusal)\n"
        "siege: normal client: %zu lists, %d failed, p50 %.1f ms, p99 %.1f ms, max %.1f ms; server "
        "memory peak %.1f MB; SIGTERM to exit %.3f s\n",
        slow, cut.load(), flooders, flood.Text().c_str(), big, bigBodies.load(),
        static_cast<double>(bigMostSent.load()) / 1e6, ms.size(), failed, Percentile(ms, 0.5), p99,
        ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()), peakMb.load(), stopSeconds);
    const bool met = failed == 0 && p99 <= 1000 && peakMb < 100 && stopSeconds <= 2;
    if (!met)
        std::printf("siege: the goal (p99 <= 1 s, memory < 100 MB, exit <= 2 s) was missed\n");
    return met ? 0 : 1;
}
