// Express: creep element and ability of each of the 30 scripted waves.
#pragma once
#include <array>

#include "game/core/WaveKindRow.h"

namespace Assets::GameModes {

extern const std::array<WaveKindRow, 30> kExpressWaveTable;

}  // namespace Assets::GameModes
