// The tower types: element composition, combat values and hooks of each catalogue entry.
#include "game/catalogue/TowerTable.h"

namespace Assets::TowerDefinitions {

namespace {

// Damage types, and the same numbers as element numbers.
constexpr int Composite = 0, Water = 1, Fire = 2, Nature = 3, Earth = 4, Light = 5, Darkness = 6;

using T = _TowerType;
using P = Zorvat::_TargetPriority;
using H = TowerHooks;

}  // namespace

// Builds the catalogue on the first call and returns the same constant vector by reference
// afterwards, so callers share one copy that lasts until program exit. Cells fill each row by
// position, so swapping two numeric columns could still compile. Numbers run 0 to 43 and equal the
// row's index; an insertion in the middle shifts every later one. Elements are listed in ascending
// element number, and each pair (9 to 23) and triple (24 to 43) occurs once. Damage type is one of
// the row's own elements, as Earth for Geyser's Water and Earth, but Composite for Arrow, Cannon
// and Periodic.
const std::vector<TowerTypeRow>& TowerTypeTable() {
    // clang-format off
    static const std::vector<TowerTypeRow> table = {
        // No. Type             Name            Elements                   Damage type Range MinR Splash Cooldown Priority     Turret AbRange AbMult Hooks
        {0,  T::Arrow,        "Arrow",        {},                        Composite, 900,  0,   0,   0.66f, P::Nearest,  true,  0,    0,     H::None},
        {1,  T::Cannon,       "Cannon",       {},                        Composite, 700,  0,   200, 1.5f,  P::Nearest,  true,  0,    0,     H::None},
        {2,  T::Water,        "Water",        {Water},                   Water,     900,  0,   200, 0.66f, P::Nearest,  true,  350,  0.25f, H::None},
        {3,  T::Fire,         "Fire",         {Fire},                    Fire,      700,  0,   300, 0.31f, P::Nearest,  true,  0,    0,     H::None},
        {4,  T::Nature,       "Nature",       {Nature},                  Nature,    700,  0,   0,   0.31f, P::First,    true,  150,  0.12f, H::Damage},
        {5,  T::Earth,        "Earth",        {Earth},                   Earth,     900,  0,   300, 1,     P::Nearest,  true,  300,  0.5f,  H::None},
        {6,  T::Light,        "Light",        {Light},                   Light,     1500, 0,   0,   0.66f, P::Nearest,  true,  0,    0,     H::Damage},
        {7,  T::Darkness,     "Darkness",     {Darkness},                Darkness,  1150, 0,   0,   1.5f,  P::First,    true,  300,  0,     H::None},
        {8,  T::Periodic,     "Periodic",     {Water, Fire, Nature, Earth, Light, Darkness},
                                                                         Composite, 1150, 0,   200, 1,     P::Nearest,  true,  0,    0,     H::None},
        {9,  T::Vapor,        "Vapor",        {Water, Fire},             Water,     700,  0,   700, 1.5f,  P::Nearest,  false, 450,  0,     H::None},
        {10, T::Well,         "Well",         {Water, Nature},           Water,     900,  0,   0,   1,     P::First,    true,  900,  0,     H::None},
        {11, T::Geyser,       "Geyser",       {Water, Earth},            Earth,     900,  0,   0,   1,     P::Nearest,  true,  250,  0,     H::None},
        {12, T::Ice,          "Ice",          {Water, Light},            Light,     900,  0,   0,   1.5f,  P::Nearest,  true,  0,    0,     H::None},
        {13, T::Poison,       "Poison",       {Water, Darkness},         Darkness,  900,  0,   200, 1,     P::Nearest,  true,  0,    0,     H::DamageAndRadius},
        {14, T::Flame,        "Flame",        {Fire, Nature},            Fire,      700,  0,   0,   0.66f, P::Nearest,  true,  200,  0,     H::None},
        {15, T::Blacksmith,   "Blacksmith",   {Fire, Earth},             Fire,      900,  0,   0,   1,     P::First,    true,  900,  0,     H::None},
        {16, T::Electricity,  "Electricity",  {Fire, Light},             Fire,      1150, 0,   0,   1,     P::Nearest,  true,  550,  0.85f, H::Damage},
        {17, T::Magic,        "Magic",        {Fire, Darkness},          Darkness,  1500, 600, 100, 0.66f, P::First,    true,  0,    0,     H::None},
        {18, T::Mushroom,     "Mushroom",     {Nature, Earth},           Nature,    700,  0,   300, 0.66f, P::Toughest, true,  0,    0,     H::Damage},
        {19, T::Life,         "Life",         {Nature, Light},           Nature,    1150, 0,   0,   0.66f, P::Weakest,  true,  0,    0,     H::Damage},
        {20, T::Disease,      "Disease",      {Nature, Darkness},        Darkness,  700,  0,   0,   0.31f, P::Weakest,  true,  0,    0,     H::Damage},
        {21, T::Atom,         "Atom",         {Earth, Light},            Light,     900,  0,   200, 0.66f, P::Toughest, true,  0,    0,     H::Damage},
        {22, T::Gunpowder,    "Gunpowder",    {Earth, Darkness},         Earth,     1500, 0,   200, 0.66f, P::Nearest,  true,  200,  0,     H::None},
        {23, T::Trickery,     "Trickery",     {Light, Darkness},         Light,     900,  0,   0,   1,     P::First,    true,  900,  0,     H::None},
        {24, T::Impulse,      "Impulse",      {Water, Fire, Nature},     Nature,    1500, 0,   0,   1.5f,  P::Furthest, true,  0,    0,     H::Damage},
        {25, T::Haste,        "Haste",        {Water, Fire, Earth},      Fire,      900,  0,   0,   0.66f, P::Nearest,  true,  0,    0,     H::None},
        {26, T::Windstorm,    "Windstorm",    {Water, Fire, Light},      Water,     1150, 0,   450, 5,     P::Nearest,  true,  1150, 0,     H::None},
        {27, T::Corrosion,    "Corrosion",    {Water, Fire, Darkness},   Fire,      700,  0,   400, 1,     P::Nearest,  true,  400,  0,     H::None},
        {28, T::Ephemeral,    "Ephemeral",    {Water, Nature, Earth},    Nature,    900,  0,   0,   0.31f, P::First,    true,  0,    0,     H::Damage},
        {29, T::Tidal,        "Tidal",        {Water, Nature, Light},    Water,     900,  0,   400, 0.66f, P::Nearest,  true,  0,    0,     H::DamageAndRadius},
        {30, T::Flooding,     "Flooding",     {Water, Nature, Darkness}, Water,     900,  0,   0,   1,     P::Nearest,  true,  400,  0,     H::None},
        {31, T::Polar,        "Polar",        {Water, Earth, Light},     Water,     900,  0,   200, 1,     P::Nearest,  true,  900,  0,     H::None},
        {32, T::Muck,         "Muck",         {Water, Earth, Darkness},  Earth,     700,  0,   300, 1,     P::Nearest,  true,  0,    0,     H::None},
        {33, T::Hail,         "Hail",         {Water, Light, Darkness},  Light,     1500, 0,   0,   0.66f, P::First,    true,  1750, 0,     H::Damage},
        {34, T::Quake,        "Quake",        {Fire, Nature, Earth},     Earth,     700,  0,   0,   0.66f, P::First,    true,  700,  0,     H::None},
        {35, T::Nova,         "Nova",         {Fire, Nature, Light},     Light,     700,  0,   0,   1.5f,  P::Nearest,  false, 700,  0,     H::None},
        {36, T::Jinx,         "Jinx",         {Fire, Nature, Darkness},  Darkness,  700,  0,   0,   1,     P::Nearest,  true,  300,  0,     H::None},
        {37, T::Money,        "Money",        {Fire, Earth, Light},      Earth,     1150, 0,   0,   1.5f,  P::Nearest,  true,  0,    0,     H::None},
        {38, T::FlameThrower, "Flamethrower", {Fire, Earth, Darkness},   Fire,      700,  0,   300, 0.66f, P::Nearest,  true,  400,  0,     H::None},
        {39, T::Runic,        "Runic",        {Fire, Light, Darkness},   Darkness,  1150, 0,   200, 1,     P::Nearest,  true,  150,  0,     H::None},
        {40, T::Incantation,  "Incantation",  {Nature, Earth, Light},    Nature,    900,  0,   200, 0.31f, P::Nearest,  true,  900,  0,     H::None},
        {41, T::Roots,        "Root",         {Nature, Earth, Darkness}, Nature,    900,  0,   0,   1,     P::Nearest,  true,  300,  0,     H::None},
        {42, T::Obliteration, "Obliteration", {Nature, Light, Darkness}, Darkness,  1150, 0,   150, 1.5f,  P::Furthest, true,  0,    0,     H::Radius},
        {43, T::Laser,        "Laser",        {Earth, Light, Darkness},  Light,     900,  0,   0,   1,     P::First,    true,  200,  0,     H::Damage},
    };
    // clang-format on
    return table;
}

}  // namespace Assets::TowerDefinitions
