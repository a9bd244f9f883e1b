// leaderboard-server: the online leaderboard the game submits to and fetches from.
//     leaderboard-server --port 8080 --db leaderboard.db
// See docs/leaderboard-server.md.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <thread>

#include "game/core/ZorBuildSetting.h"
#include "tools/leaderboard-server/LeaderboardServer.h"

// Options fill the config first, then signals are blocked, the store opened, the port bound and
// the stopper thread started, before the main thread serves until stopped. Failing to open the
// store or to bind returns 1.
int main(int argc, char** argv) {
    Leaderboard::ServerConfig config;
    config.port = 8080;
    std::string db = "leaderboard.db", postgres;
    std::vector<std::string> versions = {Zorvat::ZorBuildSetting::kVersion};
    int pool = 8;
    // Starts from the config's own default, so leaving out --rate-limit keeps that rate, while the
    // burst below is still derived from it.
    double rate = config.ratePerSecond;

    CLI::App app{"Zorvat leaderboard server", "leaderboard-server"};
    app.add_option("--port", config.port, "Port to listen on; 0 picks a free one (printed)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--host", config.host, "Address to listen on (default 127.0.0.1)");
    auto* dbOpt = app.add_option("--db", db, "SQLite database file (default leaderboard.db)");
    app.add_option("--postgres", postgres,
                   "PostgreSQL connection string instead of --db (keep the password in "
                   "PGPASSWORD or ~/.pgpass)")
        ->excludes(dbOpt);
    app.add_option("--pool", pool, "PostgreSQL connections per server (default 8)")
        ->check(CLI::Range(1, 256));
    auto* certOpt = app.add_option("--cert", config.certFile, "TLS certificate (PEM): HTTPS");
    auto* keyOpt = app.add_option("--key", config.keyFile, "TLS private key (PEM)");
    // Required both ways, so that a certificate without its key, or a key without its certificate,
    // is rejected while parsing.
    certOpt->needs(keyOpt);
    keyOpt->needs(certOpt);
    app.add_option("--accept-version", versions,
                   "Game version accepted in submissions (repeatable; default the current)");
    app.add_option("--rate-limit", rate, "Requests per second per address; 0: no limit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--threads", config.threads, "Event loops serving the connections (default 8)")
        ->check(CLI::Range(1, 256));
    app.add_option("--max-connections", config.maxConnections,
                   "Connections open at once, in all (default 1000)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--max-connections-per-address", config.maxConnectionsPerAddress,
                   "Connections open at once from one address; 0: no limit (default 32)")
        ->check(CLI::Range(0, 100000));
    app.add_option("--request-timeout", config.requestSeconds,
                   "Seconds a client has to send a whole request (default 10)")
        ->check(CLI::Range(1, 3600));
    CLI11_PARSE(app, argc, argv);
    config.versions = {versions.begin(), versions.end()};
    config.ratePerSecond = rate;
    // The burst is three times the rate: 5 per second gives 15, and 0 gives 0.
    config.rateBurst = rate * 3;

    // SIGINT and SIGTERM stop the server cleanly: blocked here, before any thread starts
    // (the stores start some), and taken by the stopper thread below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the mask of the thread that creates them. In a thread started earlier
    // the signals would stay unblocked, and their default action would end the whole process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed then returns an error instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    // The choice rests on `postgres`, since `db` has a default and is not empty unless set so.
    // Declared before the server, the store is destroyed after it.
    std::unique_ptr<Leaderboard::ScoreStore> store =
        postgres.empty() ? Leaderboard::OpenSqliteStore(db, &error)
                         : Leaderboard::OpenPostgresStore(postgres, pool, &error);
    if (!store) {
        std::cerr << "leaderboard-server: cannot open the database: " << error << "\n";
        return 1;
    }

    Leaderboard::LeaderboardServer server(config, *store);
    const int port = server.Bind(&error);
    if (port < 0) {
        std::cerr << "leaderboard-server: " << error << "\n";
        return 1;
    }
    // Prints the port Bind returned, not the one asked for, which matters with --port 0. std::endl
    // flushes, so a script reading through a pipe sees the line at once.
    std::cout << "listening on " << port << std::endl;
    // The key need not be tested, as the parser accepts neither option alone.
    const bool https = !config.certFile.empty();
    if (!https && config.host != "127.0.0.1" && config.host != "localhost" && config.host != "::1")
        std::cerr << "leaderboard-server: warning: plain HTTP on " << config.host
                  << "; give --cert and --key to serve HTTPS\n";

    std::thread stopper([&] {
        int signal = 0;
        // Sleeps until one of the blocked signals is pending, then takes it. Stop runs in an
        // ordinary thread here, free of the limits on signal handlers.
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool ok = server.Listen();
    // Wake the stopper if serving ended on its own.
    if (stopper.joinable()) {
        // Sent to that one thread, where it stays pending until sigwait takes it, even if the
        // thread has not got that far. The join must come before `server` and `stopSignals` go
        // away, as the thread uses both by reference, and destroying a joinable std::thread would
        // terminate the process.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return ok ? 0 : 1;
}
