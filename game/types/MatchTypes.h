// The match's small shared types: the physics layers of its objects and the state of play.
// A leaf: includes nothing of the game, so every folder may use it.
#pragma once

namespace Zorvat::Layer {

// The engine gives layer numbers no meaning; these are the game's.
inline constexpr int Creep = 31;
inline constexpr int CreepF = 30;  // flying creeps
inline constexpr int Tower = 29;
inline constexpr int ShootObject = 28;
inline constexpr int Platform = 27;
inline constexpr int Terrain = 26;
inline constexpr int UI = 5;

}  // namespace Zorvat::Layer

namespace Tessik {

enum class _GameState : int { Play = 0, Pause = 1, Over = 2 };

}  // namespace Tessik
