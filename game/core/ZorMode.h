// The match settings chosen before a map loads: mode, difficulty, modifiers, campaign.
#pragma once
#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"

namespace Zorvat {

class ZorMode {
  public:
    // While true, a scene started without the front-end may set mode and development mode.
    static inline bool enableOverride = true;
    static inline int campaign = -1;
    static inline _GameMode mode = _GameMode::Classic;
    static inline bool rushMode = false;
    static inline bool chaosMode = false;
    static inline bool randomMode = false;
    static inline bool devMode = false;
    static inline _Difficulty difficulty = _Difficulty::VeryHard;
    static inline bool allowElementTower = true;
    static inline bool allowPeriodicTower = true;
    static inline bool allowCombineTower = true;

    static bool InCampaign() { return campaign > 0; }
    static void EndCampaign() { campaign = -1; }
    static bool InClassicMode() { return mode == _GameMode::Classic; }
    static bool InExpressMode() { return mode == _GameMode::Express; }
    // No modifier applies during a campaign.
    static bool InRushMode() { return rushMode && !InCampaign(); }
    static bool InChaosMode() { return chaosMode && !InCampaign(); }
    static bool InRandomMode() { return randomMode && !InCampaign(); }
    static bool InDevMode() { return devMode && !InCampaign(); }

    static _GameMode GetMode() { return mode; }
    static void SetMode(int value) { mode = static_cast<_GameMode>(value); }
    static void SetRushMode(bool value) { rushMode = value; }
    static void SetChaosMode(bool value) { chaosMode = value; }
    static void SetRandomMode(bool value) { randomMode = value; }
    static void SetDevMode(bool value) { devMode = value; }
    static void SetDifficulty(int value) { difficulty = static_cast<_Difficulty>(value); }
    static _Difficulty GetDifficulty() { return difficulty; }
    static int GetBasicDifficulty() { return static_cast<int>(difficulty); }

    static int GetAchievementDifficulty() { return GetDifficultyNumber(difficulty); }
    // 1, 2, 4, 6, 8 for Easy to Insane; 0 outside them.
    static int GetDifficultyNumber(_Difficulty d);

    // Match start: campaign set-up, or the override, starting gold and free picks.
    static void Init(int overriedMode);
    static void GetRandomPicks_Delay();
    // Grants the free picks as random elements, capped by the current (or given) wave index.
    static void GetRandomPicks();
    static void GetRandomPicks(int currentWaveIndex);

    // Back to the values at program start.
    static void ResetState();
};

}  // namespace Zorvat
