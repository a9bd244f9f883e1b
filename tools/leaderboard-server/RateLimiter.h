// Requests per address: a token bucket per remote address, refilled at `perSecond` up to
// `burst`. Addresses idle long enough to have a full bucket are forgotten, so the table
// stays small whoever calls.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Leaderboard {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    // perSecond <= 0: no limit.
    RateLimiter(double perSecond, double burst) : rate_(perSecond), burst_(burst) {}
    // True when the address may make one more request now.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());
    size_t Tracked() const;

  private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void Prune(Clock::time_point now);
    double rate_, burst_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastPrune_{};
};

}  // namespace Leaderboard
