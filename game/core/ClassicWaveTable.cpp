#include "game/core/ClassicWaveTable.h"

namespace Assets::GameModes {

using namespace wave_elements;
using enum Zorvat::_ZorCreepSpecial;

// clang-format off
const std::array<WaveKindRow, 55> kClassicWaveTable = {{
    // index element   ability
    { 0, Earth,     None},
    { 1, Water,     None},
    { 2, Fire,      None},
    { 3, Nature,    Undead},
    { 4, Light,     None},
    { 5, Earth,     TimeLapse},
    { 6, Darkness,  None},
    { 7, Water,     Regen},
    { 8, Fire,      Healing},
    { 9, Light,     Avenger},
    {10, Darkness,  Undead},
    {11, Nature,    TimeLapse},
    {12, Composite, Fast},
    {13, Light,     Healing},
    {14, Earth,     Mechanical},
    {15, Fire,      Undead},
    {16, Composite, Avenger},
    {17, Nature,    Regen},
    {18, Water,     Mechanical},
    {19, Darkness,  Fast},
    {20, Fire,      TimeLapse},
    {21, Light,     Regen},
    {22, Nature,    Healing},
    {23, Darkness,  Avenger},
    {24, Earth,     Undead},
    {25, Water,     Fast},
    {26, Composite, Mechanical},
    {27, Nature,    None},
    {28, Fire,      Avenger},
    {29, Darkness,  Healing},
    {30, Water,     TimeLapse},
    {31, Light,     Mechanical},
    {32, Composite, Regen},
    {33, Earth,     Avenger},
    {34, Nature,    Fast},
    {35, Water,     Undead},
    {36, Darkness,  Regen},
    {37, Earth,     Healing},
    {38, Light,     Fast},
    {39, Composite, TimeLapse},
    {40, Fire,      Mechanical},
    {41, Water,     Avenger},
    {42, Light,     Undead},
    {43, Darkness,  TimeLapse},
    {44, Nature,    Mechanical},
    {45, Earth,     Regen},
    {46, Fire,      Fast},
    {47, Light,     TimeLapse},
    {48, Nature,    Avenger},
    {49, Water,     Healing},
    {50, Composite, Undead},
    {51, Fire,      Regen},
    {52, Darkness,  Mechanical},
    {53, Earth,     Fast},
    {54, Composite, Healing},
}};
// clang-format on

}  // namespace Assets::GameModes
