// What a match scene must hold once started, however it was started: the managers, tables and
// pools of the match, and the interface when the match is shown. Used by tests and by the start
// path's own check.
#pragma once
#include <string>
#include <vector>

namespace Zorvat {

// The parts of the running match scene that are missing or not initialised, by name; empty
// when the scene is whole. `withInterface` asks for the in-match interface too.
std::vector<std::string> MatchSceneProblems(bool withInterface);

// The check as every match runs it at its first frame (the last object of a match scene does
// it, after every other object's start): problems go to the engine log as a warning, and the
// outcome stays readable here until the next match's check. Not reset between matches.
struct MatchSceneReport {
    int checks = 0;  // matches checked since the process started
    bool withInterface = false;
    std::vector<std::string> problems;
};
const MatchSceneReport& LastMatchSceneReport();
// Adds the object that runs the check to the scene being built.
void AddMatchSceneCheck(bool withInterface);

}  // namespace Zorvat
