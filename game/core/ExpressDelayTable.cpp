#include "game/core/ExpressDelayTable.h"

namespace Assets::GameModes {

// Rows are tried from the top.
// clang-format off
const std::array<DelayRow, 5> kExpressDelayTable = {{
    //  waveId                      Easy Normal Hard VeryHard Insane   any difficulty
    {DelayMatch::UpTo,     4,  0, { 10,   8,    6,   4,       2},     false},
    {DelayMatch::Between,  5, 14, { 11,   9,    7,   5,       3},     false},
    {DelayMatch::Between, 15, 24, { 12,  10,    8,   6,       4},     false},
    {DelayMatch::Between, 25, 29, { 14,  12,   10,   8,       6},     false},
    {DelayMatch::From,    30,  0, {  0,   0,    0,   0,       0},     false},
}};
// clang-format on

}  // namespace Assets::GameModes
