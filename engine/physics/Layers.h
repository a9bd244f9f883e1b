// The game's layer numbers.
#pragma once

namespace engine {

// Numbers the layers that objects carry and masks select by; each must stay within 0 to 31 to have
// a mask bit.
struct Layers {
    static constexpr int kDefault = 0;
    static constexpr int kInterface = 5;
    static constexpr int kTerrain = 26;
    static constexpr int kBuildPlatform = 27;
    static constexpr int kShootObject = 28;
    static constexpr int kTower = 29;
    static constexpr int kFlyingCreep = 30;
    static constexpr int kCreep = 31;
};

}  // namespace engine
