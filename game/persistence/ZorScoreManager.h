// The match score. Only the parts the match controller needs exist so far: the running total
// and the final record; kill, wave and bonus points come with the scoring rules.
#pragma once
#include "engine/core/Component.h"
#include "game/persistence/GameScore.h"

namespace Zorvat {

class ZorScoreManager : public engine::Component {
public:
    static inline ZorScoreManager* instance = nullptr;
    int score = 0;
    GameScore gameScore;
    int normalbonus = 0;
    int perUnitModifier = 5;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    static int GetScore() { return instance ? instance->score : 0; }
    static void SetScore(int val) {
        if (instance) instance->score = val;
    }
    // Completes and returns the final record.
    static GameScore GameOver();
};

}  // namespace Zorvat
