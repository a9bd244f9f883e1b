// The three guided campaign levels: their set-up and when they end.
#pragma once
#include <memory>

#include "game/core/IModeTemplate.h"

namespace Zorvat {

struct Wave;
struct SubWave;

class ZorCampaign {
  public:
    static inline int level = 0;
    // A campaign takes its mana rule from a Classic template.
    static inline std::shared_ptr<Assets::GameModes::IModeTemplate> mode;

    // Gold, picks, the towers allowed and the first element of a level.
    static void SetupCampaign(int lvl);
    static int GetStartingWaveID();
    // The campaign's waves: a wave numbered waveID (not waveID + 1) with one sub-wave.
    static Wave GetWave(int waveID);
    static SubWave GetSubWave(int waveID);
    // Whether clearing the wave with this index finishes the level; a negative index means
    // the current wave.
    static bool IsAllWaveCleared(int waveIdx);
    static void AllWaveCleared();

    static void ResetState();
};

}  // namespace Zorvat
