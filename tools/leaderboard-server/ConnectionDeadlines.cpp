#include "tools/leaderboard-server/ConnectionDeadlines.h"

#include <sys/socket.h>

namespace Leaderboard {

struct ConnectionDeadlines::Connection {
    int fd = -1;
    Clock::time_point since;
    bool cut = false;
};

ConnectionDeadlines::ConnectionDeadlines(Clock::duration limit)
    : limit_(limit), watcher_([this] { Watch(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
    for (Connection* c : live_) delete c;
}

ConnectionDeadlines::Connection* ConnectionDeadlines::Opened(int fd) {
    auto* c = new Connection{fd, Clock::now(), false};
    std::lock_guard lock(mutex_);
    live_.insert(c);
    return c;
}

void ConnectionDeadlines::Answered(Connection* c) {
    if (!c) return;
    std::lock_guard lock(mutex_);
    c->since = Clock::now();
}

void ConnectionDeadlines::Closed(Connection* c) {
    if (!c) return;
    {
        std::lock_guard lock(mutex_);
        live_.erase(c);
    }
    delete c;
}

size_t ConnectionDeadlines::CutCount() const {
    std::lock_guard lock(mutex_);
    return cut_;
}

void ConnectionDeadlines::Watch() {
    // A tenth of the limit between rounds (at most a quarter second): a deadline is enforced
    // within that much.
    const auto round = std::min<Clock::duration>(limit_ / 10, std::chrono::milliseconds(250));
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, round, [this] { return stopping_; })) {
        const auto now = Clock::now();
        for (Connection* c : live_) {
            if (c->cut || now - c->since < limit_) continue;
            // Under the lock Closed takes before the library closes the socket: the
            // descriptor is still this connection's.
            ::shutdown(c->fd, SHUT_RDWR);
            c->cut = true;
            ++cut_;
        }
    }
}

}  // namespace Leaderboard
