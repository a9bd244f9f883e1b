#include "game/core/ClassicDelayTable.h"

namespace Assets::GameModes {

// Rows are tried from the top.
// clang-format off
const std::array<DelayRow, 7> kClassicDelayTable = {{
    //  waveId                         Easy Normal Hard VeryHard Insane   any difficulty
    {DelayMatch::Above,      55,  0, {  1,   1,    1,   1,       1},     true},
    {DelayMatch::Exactly,    55,  0, { 60,  60,   60,  60,      60},     true},
    {DelayMatch::MultipleOf,  5,  0, { 30,  30,   30,  30,      30},     true},
    {DelayMatch::UpTo,        9,  0, { 10,   8,    6,   4,       2},     false},
    {DelayMatch::Between,    10, 29, { 11,   9,    7,   5,       3},     false},
    {DelayMatch::Between,    30, 44, { 12,  10,    8,   6,       4},     false},
    {DelayMatch::Between,    45, 54, { 14,  12,   10,   8,       6},     false},
}};
// clang-format on

}  // namespace Assets::GameModes
