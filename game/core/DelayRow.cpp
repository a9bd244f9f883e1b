/*
 * Finds the pause for a wave by walking a table from the top and taking the first row that fits,
 * so row order decides where rows overlap.
 */
#include "game/core/DelayRow.h"

namespace Assets::GameModes {

namespace {

bool Matches(const DelayRow& row, int waveId) {
    switch (row.match) {
        case DelayMatch::Above:
            return waveId > row.from;
        case DelayMatch::Exactly:
            return waveId == row.from;
        case DelayMatch::MultipleOf:
            // Zero is tested first because a remainder by zero is undefined. Wave 0 matches any
            // other divisor.
            return row.from != 0 && waveId % row.from == 0;
        case DelayMatch::UpTo:
            return waveId <= row.from;
        case DelayMatch::Between:
            return waveId >= row.from && waveId <= row.to;
        case DelayMatch::From:
            return waveId >= row.from;
    }
    return false;
}

}  // namespace

int LookUpDelay(std::span<const DelayRow> rows, int waveId, int difficulty) {
    const bool knownDifficulty = difficulty >= 0 && difficulty < 5;
    for (const DelayRow& row : rows) {
        if (!Matches(row, waveId)) continue;
        // An unknown difficulty falls back to the Easy column here: Classic wave 20 with
        // difficulty 7 gives 30.
        if (row.anyDifficulty) return row.seconds[knownDifficulty ? difficulty : 0];
        return knownDifficulty ? row.seconds[difficulty] : 0;
    }
    return 0;
}

}  // namespace Assets::GameModes
