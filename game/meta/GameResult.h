// The facts of one match that achievement conditions test. Built for one evaluation, never stored.
#pragma once
#include <vector>

#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"
#include "game/types/TowerType.h"

namespace Zorvat {

struct GameResult {
    _GameMode Mode = _GameMode::Classic;
    _Difficulty Difficulty = _Difficulty::Easy;
    int Map = 0;
    bool RandomMode = false;
    bool ChaosMode = false;
    bool RushMode = false;
    float PlayTime = 0.f;
    int Score = 0;
    int Interest = 0;
    int Networth = 0;
    bool HasLostALife = false;
    std::vector<Assets::TowerDefinitions::_TowerType> TowerTypes;  // distinct, first-seen order
    int TowerMaxCount = 0;
    int LastWave = 0;
    bool HasLeveledUp = false;
    bool HasAllDamageTypes = false;
    bool IsTrickedOut = false;
};

}  // namespace Zorvat
