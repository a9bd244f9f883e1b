// The matches of a balance report and running them as parallel processes.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace Zorvat::Balance {

// One cleared wave as the match printed it.
struct WaveRow {
    int wave = 0;
    int lives = 0, gold = 0, networth = 0;
    int livesLost = 0;        // lives lost while this wave was the latest one called
    double clearSeconds = 0;  // from the wave's start until it was cleared
    double leakSeconds = 0;   // one lap of the path at the wave's creep speed
    std::string element, ability;
};

// A boss the match summoned (Classic).
struct BossRow {
    int wave = 0;  // the wave number when it was summoned
    int element = 0, level = 0;
    int livesLost = 0;
    bool killed = false;
};

struct Run {
    std::string bot, map, mode, difficulty;
    int seed = 1;
    // Filled in after the run:
    bool ok = false;  // the process ran and printed a result line
    bool won = false;
    int waves = 0, score = 0, leaks = 0;
    double gameSeconds = 0, wallSeconds = 0;
    std::vector<int> livesByWave;  // lives after each cleared wave
    std::vector<WaveRow> waveRows;
    std::vector<BossRow> bosses;
    WaveRow endWave;  // the wave the match ended in (lost), with the lives it took
    std::map<std::string, int> towers;  // at the end: "Magic 3" -> how many
    std::vector<int> elements;          // element levels at the end, Water .. Darkness
    std::string output;                 // the JSON lines as printed
    std::string error;
};

// Runs `zorvat --headless --bot ...` for every run, `jobs` at a time; prints progress to stderr.
void RunAll(const std::string& zorvat, std::vector<Run>& runs, int jobs);

// Reads the JSON lines one bot match prints into `run`; false when there is no result line.
bool ReadOutput(const std::string& text, Run& run);

// What the waves of a mode pay when every creep dies: the gold after wave N (the start gold
// plus the bounties so far), read from `zorvat --dump waves`.
std::vector<int> EconomyCurve(const std::string& zorvat, const std::string& mode,
                              const std::string& difficulty);

// Each map's best and mean path coverage of its build tiles (metres of the lap within range) at
// the common ranges, read from `zorvat --dump coverage --map NAME`: one JSON object per range.
std::vector<std::string> CoverageLines(const std::string& zorvat, const std::string& map);

}  // namespace Zorvat::Balance
