// One leaderboard result, as the local list stores it and the server lists it.
#pragma once
#include <string>

namespace Zorvat {

struct Entry {
    std::string name;
    int mode = 0;    // 0 Classic, 1 Express
    int map = 0;     // map index 0..4
    int order = 0;   // 1 with the Chaos modifier
    int rush = 0;    // 1 with the Rush modifier
    int random = 0;  // 1 with the Random modifier
    int score = 0;
    int wave = 0;      // wave reached: wave index + 1
    int diff = 0;      // difficulty - 1: Easy -1 ... Insane 3
    int duration = 0;  // whole seconds of game time
    // Of the global lists of a server that verifies results: this one was verified by playing
    // its replay, and where that replay downloads ("" when it has none).
    bool verified = false;
    std::string replay;

    bool operator==(const Entry&) const = default;
};

}  // namespace Zorvat
