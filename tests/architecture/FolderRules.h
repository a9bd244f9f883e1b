// The one-way folder rule of game/: the table of who may include whom, read from
// docs/architecture.md, and the check of every #include line against it.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zortest {

struct FolderTable {
    std::vector<std::string> order;                           // rows, lowest first
    std::map<std::string, std::set<std::string>> mayInclude;  // headers and sources
    std::map<std::string, std::set<std::string>> callsUp;     // sources only
};

struct IncludeLine {
    std::string file;  // relative to the source root, e.g. game/waves/UnitCreep.cpp
    int line = 0;
    std::string target;  // the included path, e.g. game/core/GameControl.h
};

// The folder a path belongs to: "engine", "app", "ui/<kit>" for game/ui's subfolders, else
// the first folder under game/ ("towers" for game/towers/effects/...). Empty for others.
std::string FolderOf(const std::string& path);

// Reads the table under the heading "## Who may include whom". Problems with the table itself
// (a row naming a folder that is not a row above it, a folder twice) go to `errors`.
FolderTable ParseFolderTable(const std::string& markdown, std::vector<std::string>* errors);

// Every broken rule, one line each: an include the table does not allow, a header calling up,
// engine/ using the game, a folder of game/ without a row, and a call up no source still makes.
std::vector<std::string> CheckIncludes(const FolderTable& table,
                                       const std::vector<IncludeLine>& includes,
                                       const std::set<std::string>& folders);

// The quoted #include lines of every .h and .cpp under root/engine and root/game, and the
// folders found there.
std::vector<IncludeLine> ScanIncludes(const std::string& root, std::set<std::string>* folders);

}  // namespace zortest
