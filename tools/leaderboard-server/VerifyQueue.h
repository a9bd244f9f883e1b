// The uploaded replays waiting to be played again, and the workers that play them: a bounded
// queue (a full one refuses the upload, to be sent again later), one game binary per accepted
// version, and each outcome written to the store.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/leaderboard-server/ScoreStore.h"
#include "tools/leaderboard-server/Verifier.h"

namespace Leaderboard {

struct VerifyConfig {
    std::vector<GameBinary> games;  // one per version
    VerifyLimits limits;
    int workers = 2;
    size_t capacity = 256;         // replays waiting at most
    bool requireVerified = false;  // a refused result is dropped, not listed as unverified
};

class VerifyQueue {
  public:
    VerifyQueue(VerifyConfig config, ScoreStore& store);
    ~VerifyQueue();  // finishes the runs under way, drops the rest

    bool Enabled() const { return !config_.games.empty(); }
    bool RequireVerified() const { return config_.requireVerified; }
    // Room for one more replay (checked before it is taken).
    bool HasRoom();
    // Queues a stored replay of submission `id`.
    void Push(long long id, std::string replay, Submission claimed);
    // "pending", "verified", "refused: reason", or "" when this server knows nothing of it.
    std::string Status(long long id);
    // Blocks until the queue is empty and no worker runs (tests, benchmarks).
    void WaitIdle();

  private:
    struct Job {
        long long id;
        std::string replay;
        Submission claimed;
    };
    void Work();
    Verdict Check(const Job& job) const;
    void Record(long long id, std::string status);

    VerifyConfig config_;
    ScoreStore& store_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::map<long long, std::string> status_;  // the latest outcomes, bounded
    std::vector<std::thread> workers_;
};

}  // namespace Leaderboard
