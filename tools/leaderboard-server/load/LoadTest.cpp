// leaderboard-load: posts submissions from many concurrent clients while others fetch the
// lists, then reports throughput and latency and checks that every accepted submission was
// stored. scripts/leaderboard-bench.sh runs it against both back ends (make bench).
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/leaderboard-server/ScoreStore.h"

namespace {
using Clock = std::chrono::steady_clock;

// Nearest-rank style lookup without interpolation. `v` is taken by value so that sorting leaves
// the caller's samples in their order. With 4 samples and p = 0.5 the index is 2, the third
// smallest. No samples give 0, so a run without a successful fetch prints 0 ms.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // The clamp keeps p = 1.0 in range, where the product equals the size, one past the last
    // element.
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}
}  // namespace

// Client threads share one counter of submission numbers, fetcher threads read lists until the
// clients are done, and the main thread then merges the samples and compares the store's growth
// with the accepted count. Exit code 0 needs no failed, refused or miscounted submission.
int main(int argc, char** argv) {
    std::string host = "127.0.0.1", db, postgres, label = "sqlite";
    int port = 0, submissions = 10000, clients = 50, fetchers = 4;
    CLI::App app{"Load test of the leaderboard server", "leaderboard-load"};
    app.add_option("--host", host);
    app.add_option("--port", port)->required();
    app.add_option("--submissions", submissions);
    app.add_option("--clients", clients);
    app.add_option("--fetchers", fetchers, "Clients fetching the lists meanwhile");
    app.add_option("--db", db, "SQLite file of the server, to count what it stored");
    app.add_option("--postgres", postgres, "PostgreSQL connection of the server, to count");
    app.add_option("--label", label);
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // PostgreSQL wins when both options are given. With neither, the store stays null, the count
    // prints as -1 and the comparison at the end is skipped.
    std::unique_ptr<Leaderboard::ScoreStore> store =
        !postgres.empty() ? Leaderboard::OpenPostgresStore(postgres, 1, &error)
        : !db.empty()     ? Leaderboard::OpenSqliteStore(db, &error)
                          : nullptr;
    // Taken before any thread starts, so that rows already in the database are not counted as this
    // run's.
    const long long storedBefore = store ? store->Count() : -1;

    std::atomic<int> next{0}, accepted{0}, refused{0}, failed{0};
    std::atomic<bool> posting{true};
    std::mutex errorsMutex;
    std::map<std::string, int> errors;  // requests without an answer, by what went wrong
    // Sized before the threads start: each thread appends only to its own inner vector, which
    // needs no lock as long as the outer one is never resized.
    std::vector<std::vector<double>> submitMs(static_cast<size_t>(clients));
    std::vector<std::vector<double>> fetchMs(static_cast<size_t>(fetchers));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client(host, port);
            // One connection serves many requests, so the latencies are mostly those of requests
            // and not of connecting.
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // The atomic increment gives each number to exactly one client, so fast clients simply
            // take more of them. Every client ends on its first number at or past the limit.
            for (int i; (i = next++) < submissions;) {
                // The fields are derived from the number, so runs are repeatable and names differ.
                // For i = 203: score 1607557 % 1000000 = 607557, wave 1 + 38 = 39, map 3, mode 1.
                const std::string body = "Name=load" + std::to_string(i) +
                                         "&Score=" + std::to_string((i * 7919) % 1000000) +
                                         "&Wave=" + std::to_string(1 + i % 55) +
                                         "&Duration=600&Difficulty=1&Map=" + std::to_string(i % 5) +
                                         "&Mode=" + std::to_string(i % 2) + "&Version=1.9.8.1";
                const auto t0 = Clock::now();
                auto res =
                    client.Post("/mobile/data-post.php", body, "application/x-www-form-urlencoded");
                // Timed before the result is looked at, so refused and unanswered requests count
                // in the percentiles too.
                submitMs[static_cast<size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!res) {
                    ++failed;
                    // The counters are atomic, but the map is shared by all clients and needs the
                    // lock.
                    std::lock_guard lock(errorsMutex);
                    ++errors[httplib::to_string(res.error())];
                } else if (res->status == 200)
                    ++accepted;
                else
                    ++refused;
            }
        });
    for (int f = 0; f < fetchers; ++f)
        threads.emplace_back([&, f] {
            httplib::Client client(host, port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int n = 0; posting; ++n) {
                const auto t0 = Clock::now();
                auto res = client.Get(n % 2 ? "/mobile/classic-get-new.php"
                                            : "/mobile/express-get-new.php");
                // Only fetches answered with 200 are timed; others leave no trace in the report.
                if (res && res->status == 200)
                    fetchMs[static_cast<size_t>(f)].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        });
    // Clients were started first and so hold the indexes below `clients`. The clock is read once
    // they are joined but before the fetchers are stopped, which keeps the last fetches out of the
    // throughput.
    for (int c = 0; c < clients; ++c) threads[static_cast<size_t>(c)].join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posting = false;
    for (size_t t = static_cast<size_t>(clients); t < threads.size(); ++t) threads[t].join();

    std::vector<double> submits, fetches;
    for (auto& v : submitMs) submits.insert(submits.end(), v.begin(), v.end());
    for (auto& v : fetchMs) fetches.insert(fetches.end(), v.begin(), v.end());
    // Anything else writing to the same database during the run would also show up in this
    // difference.
    const long long stored = store ? store->Count() - storedBefore : -1;
    std::printf(
        "%s: %d submissions from %d clients in %.2f s: %.0f submissions/s; submit p50 %.2f ms, "
        "p99 %.2f ms; %zu list fetches meanwhile, p99 %.2f ms; accepted %d, refused %d, failed "
        "%d; stored %lld\n",
        label.c_str(), submissions, clients, seconds, submissions / seconds,
        Percentile(submits, 0.50), Percentile(submits, 0.99), fetches.size(),
        Percentile(fetches, 0.99), accepted.load(), refused.load(), failed.load(), stored);
    for (const auto& [what, n] : errors)
        std::printf("%s: %d without an answer: %s\n", label.c_str(), n, what.c_str());
    if (store && stored != accepted) {
        std::printf("%s: stored %lld but accepted %d: submissions were lost\n", label.c_str(),
                    stored, accepted.load());
        return 1;
    }
    return failed == 0 && refused == 0 ? 0 : 1;
}
