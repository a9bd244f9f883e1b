// The balance report: a table per map, mode and difficulty (CSV and Markdown), then per seed,
// the waves of death, the bosses and the towers at the end; the charts are in Charts.h.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/balance/Charts.h"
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
// The report's further sections: a row per match (seed), the wave of death as a distribution,
// the bosses summoned and the lives they took, the tower mix and elements at the end.
std::string SeedTable(const std::vector<Run>& runs);
std::string DeathTable(const std::vector<Run>& runs);
std::string BossTable(const std::vector<Run>& runs);
std::string TowerMixTable(const std::vector<Run>& runs);
// Whether harder difficulties do no better, per map and mode (rows in the order played), and
// the report's opening lines: on how many maps each mode was won at Normal and Hard.
struct Order {
    std::string map, mode;
    std::string text;  // "Easy 100% / 55.0, Normal ..."
    bool ordered = true;
    const Row* last = nullptr;
};
std::vector<Order> Orders(const std::vector<Row>& rows);
std::string OrderTable(const std::vector<Row>& rows);
std::string GoalLines(const std::vector<Row>& rows);
// The maps' path coverage: `lines` by map, each `zorvat --dump coverage` line.
std::string CoverageTable(const std::map<std::string, std::vector<std::string>>& lines);

}  // namespace Zorvat::Balance
