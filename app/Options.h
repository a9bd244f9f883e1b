// Command-line options of the game.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Zorvat::App {

struct Options {
    bool headless = false;
    bool mute = false;  // no sound this run; the stored sound settings stay as they are
    int frames = -1;    // -1: run until quit (window) / a default length (headless)
    std::string screenshot;
    std::string map = "grove";  // one of the game's own maps
    std::string mapFile;        // a map file of the player's own (a mod); wins over `map`
    std::string dataDir;
    bool memoryStore = false;
    bool noTutorials = false;  // no tips tutorial this run
    bool resume = false;       // play the saved match on (the window)
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string dump;        // catalogue | waves | matrix
    bool buildInfo = false;  // print the version and build id as JSON
    std::string mode = "Classic";
    std::string difficulty = "VeryHard";
    bool chaos = false;
    std::string scenario;
    bool verbose = false;
    float autoStart = -1.f;  // >= 0: the first wave starts by itself after this many seconds
    bool random = false, rush = false;  // the Random and Rush modifiers (--bot)
    std::string bot;                    // a computer player's strategy, or "list"
    std::string record;                 // replay file to write
    std::string report;                 // match report (JSON) to write at the end
    std::string replay;                 // replay file to play back
    int untilWave = 0;        // a bot match stops after this many cleared waves (0: at its end)
    std::string leaderboard;  // base address of the leaderboard server (default: the build's)
    bool offline = false;     // no leaderboard traffic at all this run
    // An option that names a match (map, mode, difficulty, a modifier, --resume, --scenario,
    // --bot, --replay, --record, --autostart) was given: the window goes straight into it;
    // without one it opens on the main menu.
    bool matchNamed = false;
    bool noVsync = false;  // the window draws as fast as it can (measurements)
    std::string frameLog;  // file of one line per frame: frame, sim, ui and draw microseconds
};

// Parses argv. On --help prints usage and returns exit code 0 in `exitCode`; on a bad option
// prints the error and usage to stderr and sets exit code 2.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);

}  // namespace Zorvat::App
