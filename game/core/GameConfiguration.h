// The per-match wave configuration a mode template fills in.
#pragma once
#include <vector>

#include "game/types/ZorCreepSpecial.h"

namespace Assets::GameModes {

struct GameConfiguration {
    int difficulty = 0;
    bool isInChaosMode = false;
    float hpMultiplier = 0.0f;
    float bountyMultiplier = 0.0f;
    std::vector<int> hpList;
    // Creep element of each wave by index: _BaseElement, -1 for Composite.
    std::vector<int> creepList;
    std::vector<Zorvat::_ZorCreepSpecial> creepAbilityList;
    // Last wave number that still pays a bounty.
    int upperBound = 0;
};

}  // namespace Assets::GameModes
