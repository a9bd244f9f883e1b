// Builds a match's wave configuration from a mode template, shuffled under Chaos.
#pragma once
#include "game/core/GameConfiguration.h"
#include "game/core/IModeTemplate.h"

namespace Assets::GameModes {

class GameMode {
  public:
    static GameConfiguration SetupGame(GameConfiguration config, const IModeTemplate& modeTemplate);

  private:
    static void _ChaosShuffle(GameConfiguration& config);
};

}  // namespace Assets::GameModes
