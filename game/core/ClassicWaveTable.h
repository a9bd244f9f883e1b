// Classic: creep element and ability of each of the 55 scripted waves.
#pragma once
#include <array>

#include "game/core/WaveKindRow.h"

namespace Assets::GameModes {

extern const std::array<WaveKindRow, 55> kClassicWaveTable;

}  // namespace Assets::GameModes
