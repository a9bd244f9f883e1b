// The leaderboard's HTTP(S) front: the submit path and the two list paths the game speaks,
// with the input checks, the body limit and the per-address rate limit in front of the store.
// It runs on GNU libmicrohttpd's event loops, so a slow client holds a few kilobytes, not a
// thread; connections are bounded in total and per address, and each has a deadline for its
// whole request (ConnectionDeadlines).
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "tools/leaderboard-server/ConnectionDeadlines.h"
#include "tools/leaderboard-server/RateLimiter.h"
#include "tools/leaderboard-server/ScoreStore.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace Leaderboard {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: any free port
    std::string certFile, keyFile;  // both set: HTTPS
    std::set<std::string> versions;
    double ratePerSecond = 10;  // per address; 0 turns the limit off
    double rateBurst = 30;
    int threads = 8;  // event loops, each serving its share of the connections
    size_t maxBodyBytes = 2048;
    int maxConnections = 1000;
    int maxConnectionsPerAddress = 32;  // 0: no limit (behind a proxy every client is one)
    int requestSeconds = 10;  // to deliver a whole request, from connecting or the last answer
    int idleSeconds = 5;      // a kept-alive connection with nothing to say is closed
    size_t connectionMemory = 16 * 1024;  // per connection: the request line and headers fit in it
};

class LeaderboardServer {
  public:
    LeaderboardServer(ServerConfig config, ScoreStore& store);
    ~LeaderboardServer();
    // Binds the address and starts serving; the port bound (the free one picked for port 0),
    // or -1 with the reason in `error`.
    int Bind(std::string* error);
    // Serves until Stop (from any thread). False when serving failed.
    bool Listen();
    void Stop();

    struct Exchange;  // one request in progress

  private:
    friend struct Callbacks;
    void Refuse(MHD_Connection* c, Exchange& x);
    int Answer(MHD_Connection* c, Exchange& x);
    ServerConfig config_;
    ScoreStore& store_;
    RateLimiter limiter_;
    ConnectionDeadlines deadlines_;
    MHD_Daemon* daemon_ = nullptr;
    std::string cert_, key_;
    std::mutex stopMutex_;
    std::condition_variable stopWake_;
    bool stopRequested_ = false;
};

}  // namespace Leaderboard
