#include "game/waves/BossAbilityTable.h"

namespace Zorvat {

// clang-format off
const std::array<_ZorCreepSpecial, 7> kBossAbilityTable = {
    _ZorCreepSpecial::TimeLapse,   // 0
    _ZorCreepSpecial::Avenger,     // 1
    _ZorCreepSpecial::Mechanical,  // 2
    _ZorCreepSpecial::Undead,      // 3
    _ZorCreepSpecial::Fast,        // 4
    _ZorCreepSpecial::Healing,     // 5
    _ZorCreepSpecial::Regen,       // 6
};
// clang-format on

}  // namespace Zorvat
