// Checking a result by playing its replay again: our own game binary, one per accepted
// version, run headless in a child process with limits (CPU seconds, memory, wall time, no
// network, a private temporary folder of its own).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/leaderboard-server/Submission.h"

namespace Leaderboard {

struct VerifyLimits {
    int cpuSeconds = 120;
    long long memoryBytes =
        2ll << 30;  // address space; 0: none (sanitizer builds reserve terabytes)
    int wallSeconds = 180;
    long long outputBytes = 64ll << 20;  // what the child may write (its stdout and stderr)
};

// One game binary and the build it reports (`zorvat --build-info`).
struct GameBinary {
    std::string path;
    std::string version;
    std::string build;
};

// Asks the binary for its version and build; nothing (with the reason) when it is not one
// of our game binaries.
std::optional<GameBinary> ProbeGameBinary(const std::string& path, const VerifyLimits& limits,
                                          std::string* error);

// The version and build a replay names in its header; nothing when the header does not
// read as ours.
struct ReplayBuild {
    std::string version;
    std::string build;
};
std::optional<ReplayBuild> ReplayBuildOf(const std::string& replay);

struct Verdict {
    bool verified = false;
    std::string reason;  // why not; "" when verified
};

// Plays `replay` on `game` and compares the end of the match with the submission.
Verdict VerifyReplay(const GameBinary& game, const std::string& replay, const Submission& claimed,
                     const VerifyLimits& limits);

// The child's exit: its status (-1 killed by a signal, then `signal`), its output, and
// whether the wall-time limit stopped it.
struct ChildRun {
    int status = -1;
    int signal = 0;
    bool timedOut = false;
    std::string out, err;
    std::string failure;  // the run could not be set up
};
ChildRun RunLimited(const std::vector<std::string>& argv, const std::string& replay,
                    const VerifyLimits& limits);

}  // namespace Leaderboard
