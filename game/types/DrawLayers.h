// The shared layers of the units' drawing (engine::Renderer::DrawLayered): whatever lies on the
// ground under the creeps, their backdrops, their pictures, their bars and badges, the letters
// and signs on those, and what flies over them. Within the run of units' drawables each layer goes
// out in one call per texture, whichever creep or effect drew into it.
#pragma once

namespace Zorvat::DrawLayer {

inline constexpr int kGround = 0;
inline constexpr int kBackdrop = 1;
inline constexpr int kSprite = 2;
inline constexpr int kMarks = 3;
inline constexpr int kMarkSigns = 4;
inline constexpr int kAir = 5;

}  // namespace Zorvat::DrawLayer
