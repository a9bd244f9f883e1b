// The creep abilities a wave can carry, with the descriptions the wave panel shows.
#pragma once
#include <array>
#include <string_view>

namespace Zorvat {

enum class _ZorCreepSpecial : int {
    None = 0,
    Healing = 1,
    Fast = 2,
    Undead = 3,
    Regen = 4,
    Mechanical = 5,
    Avenger = 6,
    TimeLapse = 7,
    Swarm = 8,
    Image = 9,
    Bulky = 10,
};

// Description text by ability value; empty where the player is shown none.
inline constexpr std::array<std::string_view, 11> kZorCreepSpecialDescriptions = {
    "",
    "Heals other creeps for 25% in a medium area when killed",
    "Every 3 seconds boosts to 250% speed (ignores slowing) for 1 second",
    "Revives with 50% HP 3 seconds after dying (only once)",
    "Regenerates 2.5% HP every second (stops after 100%)",
    "Every 6 seconds becomes invincible for 3 seconds",
    "Reduces damage by 10% for 10 seconds in an area around killing tower",
    "Upon going below 33% HP, restores position/HP from 4 seconds ago",
    "",
    "",
    "",
};

}  // namespace Zorvat
