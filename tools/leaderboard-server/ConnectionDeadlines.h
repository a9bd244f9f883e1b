// A deadline on every connection: from its opening, or from its last answer, a client has a
// bounded time to deliver its next whole request. The HTTP library times out only idle
// connections, so a client that sends one byte now and then would otherwise keep its
// connection for ever; a watcher thread shuts such sockets down, and the library then closes
// them as it closes any connection its client dropped.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Leaderboard {

class ConnectionDeadlines {
  public:
    using Clock = std::chrono::steady_clock;
    explicit ConnectionDeadlines(Clock::duration limit);
    ~ConnectionDeadlines();

    struct Connection;
    // The library's connection callbacks: a socket opened, a request answered on it, the
    // socket about to be closed (so its descriptor is never touched after that).
    Connection* Opened(int fd);
    void Answered(Connection* c);
    void Closed(Connection* c);

    // Connections shut down for missing their deadline so far.
    size_t CutCount() const;

  private:
    void Watch();
    Clock::duration limit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    size_t cut_ = 0;
    std::unordered_set<Connection*> live_;
    std::thread watcher_;
};

}  // namespace Leaderboard
