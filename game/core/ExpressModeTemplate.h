// The Express mode's waves: kinds, HP curve, bounty, mana and pauses.
#pragma once
#include "game/core/IModeTemplate.h"

namespace Assets::GameModes {

// Holds no fields, so results depend on the arguments and the constant tables alone. Wave indexes
// count from 0.
class ExpressModeTemplate : public IModeTemplate {
  public:
    GameConfiguration SetupMultiplier(GameConfiguration config) const override;
    GameConfiguration SetupHPList(GameConfiguration config) const override;
    GameConfiguration SetupUnitList(GameConfiguration config) const override;
    GameConfiguration SetupAbility(GameConfiguration config) const override;
    GameConfiguration SetupRemainingValues(GameConfiguration config) const override;
    // The result is in seconds. It is 0 from wave 30 on, and also for a difficulty outside 0 to 4,
    // since no Express row answers any difficulty.
    int GetDelay(int waveId, int difficulty) const override;
    float GetWaveHp(int waveId) const override;
    int GetStartMana() const override;
    int GetManaGain(int waveNumber, int manaGain) const override;
    int CalculateBounty(float bountyMultiplier, int waveId) const override;
};

}  // namespace Assets::GameModes
