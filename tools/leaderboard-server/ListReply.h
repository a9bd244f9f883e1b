// The list reply the game reads: per entry six ":"-separated tokens (name, score, wave,
// duration, difficulty, map), one entry per line.
#pragma once
#include <string>
#include <vector>

#include "tools/leaderboard-server/ScoreStore.h"

namespace Leaderboard {

constexpr int kListLength = 100;

std::string FormatList(const std::vector<ListRow>& rows);

}  // namespace Leaderboard
