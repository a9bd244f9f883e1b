/*
 * Keeps a token bucket per address: Allow refills it for the time passed, then spends one token or
 * refuses. Now and then Allow also runs Prune, under the mutex it already holds, to forget idle
 * addresses.
 */
#include "tools/leaderboard-server/RateLimiter.h"

#include <algorithm>

namespace Leaderboard {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (rate_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (now - lastPrune_ > std::chrono::seconds(10)) Prune(now);
    auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!added) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * rate_);
        b.last = now;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::Prune(Clock::time_point now) {
    lastPrune_ = now;
    // With burst 30 and rate 10 this is 3 seconds. A bucket idle that long would be full, just
    // like the new one that replaces it.
    const double refill = burst_ / rate_;  // seconds from empty to full
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double idle = std::chrono::duration<double>(now - it->second.last).count();
        if (idle >= refill)
            it = buckets_.erase(it);
        else
            ++it;
    }
}

size_t RateLimiter::Tracked() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

}  // namespace Leaderboard
