// Starts a match as the play-setup screen does: writes the chosen mode, difficulty and
// modifiers into the static settings, then loads the map's scene. Used by the bot, replays and
// the benchmarks, so each of them starts the very same match for the same choice.
#pragma once
#include <cstdint>
#include <string>

#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"

namespace Zorvat {

struct MatchChoice {
    int mapIndex = 0;  // 0 Grove .. 4 Ice
    _GameMode mode = _GameMode::Classic;
    int difficulty = 1;  // _Difficulty: 0 Easy .. 4 Insane
    bool chaos = false, random = false, rush = false;
    uint64_t seed = 1;
};

// Resets the engine, keeps the store in memory, seeds the generator and loads the match scene;
// steps the first frame. False when the scene does not build.
bool StartMatch(const MatchChoice& choice);

}  // namespace Zorvat
