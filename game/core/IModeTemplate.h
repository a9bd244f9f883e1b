// The wave design of one game mode, as GameMode.SetupGame and the wave composition use it.
#pragma once
#include "game/core/GameConfiguration.h"
#include "game/waves/Wave.h"

namespace Assets::GameModes {

class IModeTemplate {
  public:
    virtual ~IModeTemplate() = default;

    virtual GameConfiguration SetupMultiplier(GameConfiguration config) const = 0;
    virtual GameConfiguration SetupHPList(GameConfiguration config) const = 0;
    virtual GameConfiguration SetupUnitList(GameConfiguration config) const = 0;
    virtual GameConfiguration SetupAbility(GameConfiguration config) const = 0;
    virtual GameConfiguration SetupRemainingValues(GameConfiguration config) const = 0;
    // Seconds of pause before the wave with this index.
    virtual int GetDelay(int waveId, int difficulty) const = 0;
    virtual float GetWaveHp(int waveId) const = 0;
    virtual int GetStartMana() const = 0;
    // The same wave with the mode's mana rule applied to its manaGain, by its number.
    Zorvat::Wave SetMana(Zorvat::Wave currentWave) const {
        currentWave.manaGain = GetManaGain(currentWave.waveID, currentWave.manaGain);
        return currentWave;
    }
    // The mana a wave with this number carries once the mode's rule has run over manaGain.
    virtual int GetManaGain(int waveNumber, int manaGain) const = 0;
    virtual int CalculateBounty(float bountyMultiplier, int waveId) const = 0;
};

}  // namespace Assets::GameModes
