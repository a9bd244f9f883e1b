// The combat log: one line per hit and per damage taken. The in-match log panel that shows it
// exists only in development builds; developer mode and tests read it from the engine log.
// When it is off the lines are neither built nor written, which keeps a crowded frame cheap.
#pragma once
#include <string>

namespace Zorvat {

struct CombatLog {
    // Set by tests and tools that read the lines whatever the build and mode.
    static inline bool capture = false;
    static bool On();
    static void Write(const std::string& line);
};

// The shortest text that reads back as the same float: 12.5 → "12.5", 10 → "10".
std::string FormatFloat(float value);

}  // namespace Zorvat
