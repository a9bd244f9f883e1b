// The wave design of a game mode: one class, fed by the mode's data row (kClassicMode,
// kExpressMode), as GameMode.SetupGame and the wave composition use it.
#pragma once
#include <span>

#include "game/core/DelayRow.h"
#include "game/core/DifficultyTable.h"
#include "game/core/IModeTemplate.h"
#include "game/core/ModeTemplate.h"
#include "game/core/WaveKindRow.h"

namespace Assets::GameModes {

// What sets one mode's waves apart from another's.
struct ModeRow {
    std::span<const WaveKindRow> waves;  // kind and ability of each scripted wave, by index
    std::span<const DelayRow> delays;    // the pauses before the waves
    float Zorvat::DifficultyInfo::*bountyBase;
    int upperBound;
    float baseHp;     // wave 0's HP and the base of the HP curve
    double hpGrowth;  // the curve's factor per wave
    int startMana;
    int manaEvery;          // a wave whose number is a multiple of this pays a mana point...
    bool manaReplaces;      // ...in place of the wave's own mana (else on top of it)
    int bountyPowerOffset;  // the bounty's power is the wave index plus this
};

extern const ModeRow kClassicMode;
extern const ModeRow kExpressMode;

class ModeTemplate : public IModeTemplate {
  public:
    explicit ModeTemplate(const ModeRow& row) : row_(&row) {}
    static ModeTemplate Classic() { return ModeTemplate(kClassicMode); }
    static ModeTemplate Express() { return ModeTemplate(kExpressMode); }
    // The mode's last scripted wave index (later waves repeat its kind and HP base).
    static int LastScriptedWave(bool express);
    static int ScriptedWaveCount(bool express) { return LastScriptedWave(express) + 1; }

    GameConfiguration SetupMultiplier(GameConfiguration config) const override;
    GameConfiguration SetupHPList(GameConfiguration config) const override;
    GameConfiguration SetupUnitList(GameConfiguration config) const override;
    GameConfiguration SetupAbility(GameConfiguration config) const override;
    GameConfiguration SetupRemainingValues(GameConfiguration config) const override;
    int GetDelay(int waveId, int difficulty) const override;
    float GetWaveHp(int waveId) const override;
    int GetStartMana() const override;
    int GetManaGain(int waveNumber, int manaGain) const override;
    int CalculateBounty(float bountyMultiplier, int waveId) const override;
    int LastScriptedWave() const { return static_cast<int>(row_->waves.size()) - 1; }

  private:
    const ModeRow* row_;
};

}  // namespace Assets::GameModes
