#include "game/core/ExpressWaveTable.h"

namespace Assets::GameModes {

using namespace wave_elements;
using enum Zorvat::_ZorCreepSpecial;

// clang-format off
const std::array<WaveKindRow, 30> kExpressWaveTable = {{
    // index element   ability
    { 0, Composite, None},
    { 1, Composite, None},
    { 2, Light,     Undead},
    { 3, Water,     Regen},
    { 4, Fire,      Healing},
    { 5, Nature,    Undead},
    { 6, Light,     Healing},
    { 7, Earth,     Fast},
    { 8, Darkness,  Regen},
    { 9, Water,     Fast},
    {10, Fire,      Undead},
    {11, Earth,     Regen},
    {12, Nature,    Healing},
    {13, Composite, Fast},
    {14, Earth,     Undead},
    {15, Darkness,  Healing},
    {16, Light,     Fast},
    {17, Composite, Regen},
    {18, Water,     Undead},
    {19, Nature,    Regen},
    {20, Earth,     Healing},
    {21, Fire,      Fast},
    {22, Darkness,  Undead},
    {23, Nature,    Fast},
    {24, Light,     Regen},
    {25, Composite, Undead},
    {26, Water,     Healing},
    {27, Fire,      Regen},
    {28, Darkness,  Fast},
    {29, Composite, Healing},
}};
// clang-format on

}  // namespace Assets::GameModes
