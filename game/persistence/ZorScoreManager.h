// The match score: points for kills, for every cleared wave (scaled by difficulty, cleanliness
// and speed), the final bonus after the last scripted wave, and the Classic boss waves.
#pragma once
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/persistence/GameScore.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class ZorScoreManager : public engine::Component, public Zorvat::SceneSingleton<ZorScoreManager> {
  public:
    int score = 0;
    GameScore gameScore;
    int normalbonus = 0;
    int perUnitModifier = 5;  // 5 in Classic, 15 in Express (set one frame after creation)

    // The wave score display subscribes; raised with every cleared wave's score.
    using WaveScoreHandler = engine::Event<WaveScore>::Handler;
    static inline engine::Event<WaveScore> onWaveScoreE;
    // The latest cleared wave's score (what the display shows last); none before the first.
    WaveScore lastWaveScore;
    bool hasWaveScore = false;
    bool finalBonusApplied = false;

    void Awake() override;
    void OnDestroy() override;

    static int GetScore() { return instance ? instance->score : 0; }
    static void SetScore(int val) {
        if (instance) instance->score = val;
    }
    // The score multiplier of the current difficulty; 1 outside Easy..Insane.
    static float GetDifficultyMultiplier();
    // Kill points for a creep killed in wave number waveIndex (1-based).
    static void CreepKillGainScore(int waveIndex);
    // The score of the wave just cleared; duration in game seconds without pauses.
    static void WaveCleared(bool cleanWave, int missed, float duration);
    // Completes and returns the final record.
    static GameScore GameOver();

    // The wave score and the final bonus by themselves, for a given state (tests, tools).
    static WaveScore ComputeWaveScore(int currentWaveIndex, int perUnitModifier, int missed,
                                      float duration, float difficultyMul);
    // round(max(0, target / minutes) x (worth + score)); a clock of 0 gives no speed factor.
    static int FinalTotal(float speedMul, int worth, int score);
    static float FinalSpeedMultiplier(bool express, float clockSeconds);

  private:
    engine::Routine SetModifierNextFrame();
    void ApplyFinalBonus();
};

}  // namespace Zorvat
