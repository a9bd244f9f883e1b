// Seeded random generator with the engine's Range semantics. Our own code, so that a seed gives
// the same draws on every platform and standard library.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint64_t s0 = 0, s1 = 0;
    };

    static void InitState(uint64_t seed);
    // Uniform integer in [min, max): the upper bound is excluded; max <= min gives min.
    static int Range(int min, int max);
    // Uniform float in [min, max]: both bounds included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float value();

    static State GetState();
    static void SetState(State s);

private:
    static uint64_t Next();
};

}  // namespace engine
