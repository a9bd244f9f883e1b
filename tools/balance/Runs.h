// The matches of a balance report and running them as parallel processes.
#pragma once
#include <string>
#include <vector>

namespace Zorvat::Balance {

struct Run {
    std::string bot, map, mode, difficulty;
    int seed = 1;
    // Filled in after the run:
    bool ok = false;  // the process ran and printed a result line
    bool won = false;
    int waves = 0, score = 0, leaks = 0;
    double gameSeconds = 0, wallSeconds = 0;
    std::vector<int> livesByWave;  // lives after each cleared wave
    std::string error;
};

// Runs `zorvat --headless --bot ...` for every run, `jobs` at a time; prints progress to stderr.
void RunAll(const std::string& zorvat, std::vector<Run>& runs, int jobs);

// Reads the JSON lines one bot match prints into `run`; false when there is no result line.
bool ReadOutput(const std::string& text, Run& run);

}  // namespace Zorvat::Balance
