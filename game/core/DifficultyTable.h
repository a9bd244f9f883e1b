// What each difficulty does to creeps, bounty and score.
#pragma once
#include <array>
#include <string_view>

#include "game/types/Difficulty.h"

namespace Zorvat {

struct DifficultyInfo {
    _Difficulty difficulty;
    std::string_view label;
    float hpMultiplier;
    float bountyBaseClassic;
    float bountyBaseExpress;
    float scoreMultiplier;
    int achievementNumber;
    std::string_view description;
};

extern const std::array<DifficultyInfo, 5> kDifficultyTable;

// The row of a difficulty value, or nullptr outside 0..4.
const DifficultyInfo* FindDifficultyInfo(int difficulty);

}  // namespace Zorvat
