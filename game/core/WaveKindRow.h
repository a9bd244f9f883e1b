// One row of a mode's per-wave creep table: the element and ability of a wave index.
#pragma once
#include "game/types/ZorCreepSpecial.h"

namespace Assets::GameModes {

struct WaveKindRow {
    int index;
    // _BaseElement value, -1 for Composite.
    int element;
    Zorvat::_ZorCreepSpecial ability;
};

// Element names for laying the tables out as they read.
namespace wave_elements {
inline constexpr int Composite = -1;
inline constexpr int Water = 0;
inline constexpr int Fire = 1;
inline constexpr int Nature = 2;
inline constexpr int Earth = 3;
inline constexpr int Light = 4;
inline constexpr int Darkness = 5;
}  // namespace wave_elements

}  // namespace Assets::GameModes
