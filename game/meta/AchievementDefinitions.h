// The catalogue of the game's 30 achievements.
#pragma once
#include <vector>

#include "game/meta/Achievement.h"

namespace Assets::Achievements {

class AchievementDefinitions {
  public:
    // A new list of the 30 achievements, numbers 0 to 29 in order, all locked; the conditions
    // are made once per run and shared by every list.
    static std::vector<Zorvat::Achievement> GetAchievements();
};

}  // namespace Assets::Achievements
