/*
 * Checks queued replays on worker threads and keeps their latest outcomes in memory. Push adds a
 * job, a worker in Work takes it and calls Check, then the verdict goes to the store and to
 * status_. One mutex guards jobs_, running_, stopping_ and status_; wake_ signals work or
 * shutdown, idle_ a finished job.
 */
#include "tools/leaderboard-server/VerifyQueue.h"

#include <iostream>

namespace Leaderboard {
namespace {
constexpr size_t kStatusKept = 20000;
}

VerifyQueue::VerifyQueue(VerifyConfig config, ScoreStore& store)
    : config_(std::move(config)), store_(store) {
    // Without games no worker starts, so a pushed job would wait forever; Enabled() must hold
    // before Push.
    if (!Enabled()) return;
    for (int i = 0; i < std::max(1, config_.workers); ++i)
        workers_.emplace_back([this] { Work(); });
}

VerifyQueue::~VerifyQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// Push does not test the capacity itself, so callers ask here first.
bool VerifyQueue::HasRoom() {
    std::lock_guard lock(mutex_);
    return jobs_.size() < config_.capacity;
}

void VerifyQueue::Push(long long id, std::string replay, Submission claimed) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(replay), std::move(claimed)});
        // Set under the same lock as the job, or a fast worker's outcome could be overwritten with
        // "pending".
        status_[id] = "pending";
    }
    wake_.notify_one();
}

std::string VerifyQueue::Status(long long id) {
    std::lock_guard lock(mutex_);
    const auto it = status_.find(id);
    return it == status_.end() ? "" : it->second;
}

void VerifyQueue::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void VerifyQueue::Record(long long id, std::string status) {
    std::lock_guard lock(mutex_);
    status_[id] = std::move(status);
    // Ids grow, so the oldest outcomes go first.
    while (status_.size() > kStatusKept) status_.erase(status_.begin());
}

Verdict VerifyQueue::Check(const Job& job) const {
    const auto build = ReplayBuildOf(job.replay);
    if (!build) return {false, "not a replay of a known build (no version in its header)"};
    // Text taken from the replay is cut to 40 characters to keep the reason short.
    if (build->version != job.claimed.version)
        return {false, "the replay is of version " + build->version.substr(0, 40) +
                           ", the submission of " + job.claimed.version};
    for (const GameBinary& game : config_.games)
        if (game.version == build->version)
            return VerifyReplay(game, job.replay, job.claimed, config_.limits);
    return {false, "no verifier for version " + build->version.substr(0, 40)};
}

void VerifyQueue::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Tested before taking a job, so shutdown leaves waiting jobs unplayed.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the lock that removes the job, so WaitIdle never sees a taken job as
            // idle.
            ++running_;
        }
        // Runs without the lock, since a replay may take minutes.
        const Verdict v = Check(job);
        std::string error;
        const bool drop = !v.verified && config_.requireVerified;
        if (!store_.Verdict(job.id, v.verified, v.reason, drop, &error))
            std::cerr << "leaderboard-server: storing a verification failed: " << error << "\n";
        // Recorded before running_ drops, so the outcome is there once WaitIdle returns.
        Record(job.id, v.verified ? "verified" : "refused: " + v.reason);
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace Leaderboard
