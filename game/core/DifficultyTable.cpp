/*
 * Holds the numbers of each difficulty in one table indexed by the difficulty value, so its rows
 * must stay in the order 0 to 4.
 */
#include "game/core/DifficultyTable.h"

namespace Zorvat {

// clang-format off
const std::array<DifficultyInfo, 5> kDifficultyTable = {{
    // difficulty              label        HP    Classic  Express  score  ach.  description
    {_Difficulty::Easy,     "Easy",      0.6f, 1.091f, 1.156f, 0.1f, 1, "Creeps have 60% HP, grant 90% Bounty; 0.1x Score"},
    {_Difficulty::Normal,   "Normal",    1.0f, 1.093f, 1.159f, 1.0f, 2, "Creeps have 100% HP, grant 100% Bounty; 1x Score"},
    {_Difficulty::Hard,     "Hard",      1.3f, 1.095f, 1.162f, 2.0f, 4, "Creeps have 130% HP, grant 110% Bounty; 2x Score"},
    {_Difficulty::VeryHard, "Very Hard", 1.6f, 1.097f, 1.165f, 4.0f, 6, "Creeps have 160% HP, grant 120% Bounty; 4x Score"},
    {_Difficulty::Insane,   "Insane",    2.0f, 1.099f, 1.168f, 6.0f, 8, "Creeps have 200% HP, grant 130% Bounty; 6x Score"},
}};
// clang-format on

const DifficultyInfo* FindDifficultyInfo(int difficulty) {
    if (difficulty < 0 || difficulty >= static_cast<int>(kDifficultyTable.size())) return nullptr;
    // The row is picked by position; its own difficulty field is not compared, so 3 gives the
    // fourth row, Very Hard. The pointer leads into the constant table and must not be freed.
    return &kDifficultyTable[difficulty];
}

}  // namespace Zorvat
