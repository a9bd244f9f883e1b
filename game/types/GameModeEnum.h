// The two game modes and how the setup screen describes them.
#pragma once
#include <string_view>

namespace Zorvat {

enum class _GameMode : int {
    Classic = 0,
    Express = 1,
};

inline constexpr std::string_view GameModeName(_GameMode mode) {
    return mode == _GameMode::Express ? "Express" : "Classic";
}

inline constexpr std::string_view GameModeDescription(_GameMode mode) {
    return mode == _GameMode::Express
               ? "Mode with 30 Waves, instant Elemental Summons, and no Boss Wave."
               : "Mode with 55 Waves, Elemental Summons, and an endless Boss Wave.";
}

}  // namespace Zorvat
