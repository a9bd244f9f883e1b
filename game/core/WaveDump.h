// The scripted waves of a mode as JSON lines, for the command line and balance work.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"
#include "game/types/ZorCreepSpecial.h"

namespace Zorvat {

// One JSON object per line for every scripted wave index: index, element, ability, hp,
// bounty, mana and delay. Seeds the engine generator with seed before a Chaos shuffle.
std::string DumpWaves(_GameMode mode, _Difficulty difficulty, bool chaos, uint64_t seed);

// A creep ability's name as the wave dump writes it ("None", "Healing", ...).
std::string_view AbilityName(_ZorCreepSpecial ability);

// "Classic" or "Express"; anything else is no mode.
std::optional<_GameMode> ParseGameMode(std::string_view name);
// "Easy", "Normal", "Hard", "VeryHard" or "Insane"; anything else is no difficulty.
std::optional<_Difficulty> ParseDifficulty(std::string_view name);

}  // namespace Zorvat
