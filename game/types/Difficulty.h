// The five difficulties; their numbers are in DifficultyTable.
#pragma once

namespace Zorvat {

enum class _Difficulty : int {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    VeryHard = 3,
    Insane = 4,
};

}  // namespace Zorvat
