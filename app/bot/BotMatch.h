// A whole match played headless by a computer player (--bot), recorded (--record) or played
// back from a recording (--replay). One JSON line per cleared wave, then a result line.
#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "game/content/MatchSession.h"

namespace Zorvat::App {

struct BotMatchOptions {
    MatchChoice choice;
    std::string bot;                     // strategy name (ignored when replaying)
    std::string record;                  // replay file to write, or ""
    std::string report;                  // match report to write at the end, or ""
    std::string replay;                  // replay file to play back, or ""
    double maxGameSeconds = 6 * 3600.0;  // a match that runs longer ends as lost
    int untilWave = 0;                   // stop after this many cleared waves (0: at the end)
    bool quiet = false;                  // no wave lines, only the result line
    int windowFrames = 0;                // window: stop after this many frames (0: on close)
    std::string screenshot;              // window: the last frame as PNG
    bool keepStore = false;              // the store the program opened stays (else one in memory)
};

// Exit status: 0 played to the end, 1 a replay that diverged or a match that did not start,
// 2 bad input (unknown strategy, bad replay file).
int RunBotMatch(const BotMatchOptions& options, std::ostream& out, std::ostream& err);

// The same in the window, at the game's pace: a person watches the bot or the replay.
int RunBotMatchInWindow(const BotMatchOptions& options, std::ostream& out, std::ostream& err);

// Plays the replay in `file` in the window already open (the front end's), after this frame,
// checked wave by wave as --replay does; its end is told on screen and its result line written
// to stdout. False with `error` when the file is not a sound replay; `onFailure` when its match
// cannot start.
bool WatchReplayInWindow(const std::string& file, std::function<void()> onFailure,
                         std::string* error);

}  // namespace Zorvat::App
