// The leaderboard's HTTP(S) front: the submit path and the two list paths the game speaks,
// with the input checks, the body limit and the per-address rate limit in front of the store.
#pragma once
#include <memory>
#include <set>
#include <string>

#include "tools/leaderboard-server/RateLimiter.h"
#include "tools/leaderboard-server/ScoreStore.h"

namespace httplib {
class Server;
}

namespace Leaderboard {

class VerifyQueue;

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: any free port
    std::string certFile, keyFile;  // both set: HTTPS
    std::set<std::string> versions;
    double ratePerSecond = 10;  // per address; 0 turns the limit off
    double rateBurst = 30;
    int threads = 64;
    size_t maxBodyBytes = 2048;  // of a submission; replays have their own limit
    bool requireVerified = false;  // the lists show verified results only
};

class LeaderboardServer {
  public:
    // With a verification queue, submissions may bring their replays (ReplayRoutes.h).
    LeaderboardServer(ServerConfig config, ScoreStore& store, VerifyQueue* verify = nullptr);
    ~LeaderboardServer();
    // Binds the address; the port bound (the free one picked for port 0), or -1 with the
    // reason in `error`.
    int Bind(std::string* error);
    // Serves until Stop (from any thread). False when serving failed.
    bool Listen();
    void Stop();

  private:
    void Routes();
    ServerConfig config_;
    ScoreStore& store_;
    VerifyQueue* verify_;
    RateLimiter limiter_;
    std::unique_ptr<httplib::Server> http_;
    int listenSocket_ = -1;
};

}  // namespace Leaderboard
