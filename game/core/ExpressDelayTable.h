// Express: seconds of pause before each wave, by wave index and difficulty.
#pragma once
#include <array>

#include "game/core/DelayRow.h"

namespace Assets::GameModes {

extern const std::array<DelayRow, 5> kExpressDelayTable;

}  // namespace Assets::GameModes
