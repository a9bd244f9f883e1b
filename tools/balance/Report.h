// The balance report: a table per map, mode and difficulty (CSV and Markdown) and a chart of
// lives over waves per map (SVG).
#pragma once
#include <string>
#include <vector>

#include "tools/balance/Runs.h"

namespace Zorvat::Balance {

struct Row {
    std::string map, mode, difficulty;
    int matches = 0, wins = 0, failed = 0;
    double meanWaves = 0, meanScore = 0, leaksPerWave = 0;
};

std::vector<Row> Summarise(const std::vector<Run>& runs);
std::string Csv(const std::vector<Row>& rows);
std::string Markdown(const std::vector<Row>& rows, const std::string& bot, int seeds);
// Mean lives after each wave, a panel per map and mode, a line per difficulty.
std::string LivesChart(const std::vector<Run>& runs);

}  // namespace Zorvat::Balance
