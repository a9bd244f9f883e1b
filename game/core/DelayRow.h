// One row of a mode's between-wave pause table, and the top-down lookup over such a table.
#pragma once
#include <array>
#include <span>

namespace Assets::GameModes {

enum class DelayMatch {
    Above,       // waveId > from
    Exactly,     // waveId == from
    MultipleOf,  // waveId % from == 0
    UpTo,        // waveId <= from
    Between,     // from <= waveId <= to
    From,        // waveId >= from
};

struct DelayRow {
    DelayMatch match;
    int from;
    int to;
    // Seconds by difficulty, Easy to Insane.
    std::array<int, 5> seconds;
    // True when the row answers any difficulty, even one outside 0..4.
    bool anyDifficulty;
};

// The first row that matches decides; a difficulty outside 0..4 gives 0 on rows that depend on
// it, and no matching row gives 0.
int LookUpDelay(std::span<const DelayRow> rows, int waveId, int difficulty);

}  // namespace Assets::GameModes
