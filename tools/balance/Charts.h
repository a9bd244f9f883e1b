// The balance report's charts, each an SVG picture: panels of maps across and modes down, a
// line per difficulty (or per figure), each mode on its own wave axis (55 Classic, 30 Express).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/balance/Runs.h"

namespace Zorvat::Balance {

// Mean lives after each wave of the matches still playing; a lost match ends its line with a
// cross at the wave it was lost, instead of dragging the mean to zero.
std::string LivesChart(const std::vector<Run>& runs);
// The share of matches still alive after each wave.
std::string SurvivalChart(const std::vector<Run>& runs);
// Time to clear each wave against the time until its last creep would complete a lap (mean over
// the matches that cleared it): above 1 creeps walked a full lap, so a wave near breaking shows
// before it breaks.
std::string MarginChart(const std::vector<Run>& runs);
// Gold held and net worth (gold plus what the towers sell for) after each wave at one
// difficulty, against what the waves pay when every creep dies (`curves` by mode).
std::string EconomyChart(const std::vector<Run>& runs, const std::string& difficulty,
                         const std::map<std::string, std::vector<int>>& curves);
// Lives lost, summed over every match, by the element and ability of the wave that cost them.
std::string LossHeatMap(const std::vector<Run>& runs);

// The order the panels and lines take: as the runs first name them.
std::vector<std::string> MapsOf(const std::vector<Run>& runs);
std::vector<std::string> ModesOf(const std::vector<Run>& runs);
int WavesOfMode(const std::string& mode);

}  // namespace Zorvat::Balance
