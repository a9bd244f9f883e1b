// Where this run's leaderboard traffic goes, from the command line: the desktop game talks
// to the build's server unless --offline; headless runs (tests, bots, benchmarks) only when
// given --leaderboard, so they never post to the players' lists by accident.
#pragma once
#include <string>

#include "app/Options.h"

namespace Zorvat::App {

struct LeaderboardChoice {
    std::string url;  // empty: the build setting
    bool online = false;
    bool offline = false;  // --offline: nothing goes out, whatever a scenario asks
};

// The command line's choice, kept for the scenario runner (its setup may override the address).
inline LeaderboardChoice commandLineLeaderboard;

// Records the choice and applies it to the leaderboard and the build setting.
void ApplyLeaderboardOptions(const Options& o);
// Applies a choice: address override and online switch.
void UseLeaderboard(const LeaderboardChoice& choice);

}  // namespace Zorvat::App
