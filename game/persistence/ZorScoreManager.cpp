#include "game/persistence/ZorScoreManager.h"

namespace Zorvat {

GameScore ZorScoreManager::GameOver() {
    if (!instance) return GameScore{};
    // Without the final-bonus rules the total is the running score.
    instance->gameScore.totalScore = instance->score;
    return instance->gameScore;
}

}  // namespace Zorvat
