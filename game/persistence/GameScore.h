// Score records: one per cleared wave, and the final record of a match.
#pragma once

namespace Zorvat {

struct WaveScore {
    int waveIndex = 0;
    int baseScore = 0;
    int missed = 0;
    float cleanMul = 1.f;
    float speedMul = 0.f;
    float difficultyMul = 1.f;
    int totalBonus = 0;
};

struct GameScore {
    int score = 0;
    int worthBonus = 0;
    float speedMul = 0.f;
    int bossBonus = 0;
    int totalScore = 0;
    int towerValue = 0;
    int goldValue = 0;
};

}  // namespace Zorvat
