// The 44 tower types; the value is the key used by building, costs and saving.
#pragma once
#include <array>
#include <string_view>

namespace Assets::TowerDefinitions {

// Ties each tower type to a fixed integer and turns that integer back into a printable name. The
// values run from 0 to 43 without a gap, so they double as indices into kTowerTypeNames, which
// must list the names in the same order. A type put in the middle would renumber those after it
// and so change keys already stored; a new one belongs at the end, with its name and the count
// changed together.
enum class _TowerType : int {
    Arrow = 0,
    Water = 1,
    Fire = 2,
    Nature = 3,
    Earth = 4,
    Light = 5,
    Darkness = 6,
    Cannon = 7,
    Periodic = 8,
    Vapor = 9,
    Well = 10,
    Geyser = 11,
    Ice = 12,
    Poison = 13,
    Flame = 14,
    Blacksmith = 15,
    Electricity = 16,
    Magic = 17,
    Mushroom = 18,
    Life = 19,
    Disease = 20,
    Atom = 21,
    Gunpowder = 22,
    Trickery = 23,
    Impulse = 24,
    Haste = 25,
    Windstorm = 26,
    Corrosion = 27,
    Ephemeral = 28,
    Tidal = 29,
    Flooding = 30,
    Polar = 31,
    Muck = 32,
    Hail = 33,
    Quake = 34,
    Nova = 35,
    Jinx = 36,
    Money = 37,
    FlameThrower = 38,
    Runic = 39,
    Incantation = 40,
    Roots = 41,
    Obliteration = 42,
    Laser = 43,
};

// One more than the last value, Laser = 43. It also sizes the name array, where a forgotten name
// would still compile and leave an empty last entry.
inline constexpr int kTowerTypeCount = 44;

// clang-format off
inline constexpr std::array<std::string_view, kTowerTypeCount> kTowerTypeNames = {
    "Arrow",     "Water",      "Fire",        "Nature",    "Earth",        "Light",
    "Darkness",  "Cannon",     "Periodic",    "Vapor",     "Well",         "Geyser",
    "Ice",       "Poison",     "Flame",       "Blacksmith", "Electricity", "Magic",
    "Mushroom",  "Life",       "Disease",     "Atom",      "Gunpowder",    "Trickery",
    "Impulse",   "Haste",      "Windstorm",   "Corrosion", "Ephemeral",    "Tidal",
    "Flooding",  "Polar",      "Muck",        "Hail",      "Quake",        "Nova",
    "Jinx",      "Money",      "FlameThrower", "Runic",    "Incantation",  "Roots",
    "Obliteration", "Laser"};
// clang-format on

// The enumerator's name; empty for a value outside the 44.
inline constexpr std::string_view TowerTypeName(_TowerType type) {
    const int value = static_cast<int>(type);
    // The test comes before the lookup because the array's operator[] checks nothing. Ice = 12
    // gives the first name of the third row.
    if (value < 0 || value >= kTowerTypeCount) return {};
    return kTowerTypeNames[value];
}

}  // namespace Assets::TowerDefinitions
