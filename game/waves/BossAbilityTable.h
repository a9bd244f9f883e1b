// The ability rotation of the bonus boss waves beyond wave 55.
#pragma once
#include <array>

#include "game/types/ZorCreepSpecial.h"

namespace Zorvat {

// By (wave number - 56) modulo 7.
extern const std::array<_ZorCreepSpecial, 7> kBossAbilityTable;

}  // namespace Zorvat
