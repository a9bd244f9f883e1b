// Score records: one per cleared wave, and the final record of a match.
#pragma once

namespace Zorvat {

// The score of one cleared wave, as the wave score display shows it.
struct WaveScore {
    int waveIndex = 0;  // the wave number n (current wave index + 1 at the clear)
    int baseScore = 0;
    int missed = 0;        // creeps of the wave that were not killed
    float cleanMul = 1.f;  // 1.3 for a wave with nothing missed (scripted waves only)
    float speedMul = 0.f;  // scripted waves only
    float difficultyMul = 1.f;
    int totalBonus = 0;  // points added for the wave
};

// The final record of a match, as the game-over menu shows it.
struct GameScore {
    int score = 0;       // before the final bonus; 0 when the last scripted wave was not cleared
    int worthBonus = 0;  // net worth at the final wave
    float speedMul = 0.f;
    int bossBonus = 0;  // points earned after the final bonus (Classic boss waves)
    int totalScore = 0;
    int towerValue = 0;  // sell value of every tower, clones included
    int goldValue = 0;
};

}  // namespace Zorvat
