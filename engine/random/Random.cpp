/*
 * Keeps one generator state for the whole program; each draw moves it on one step, so a repeatable
 * run needs the same seed and the same order of calls.
 */
#include "engine/random/Random.h"

namespace engine {
namespace {
// xorshift128+ seeded through splitmix64.
Random::State g_state{0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    g_state.s0 = SplitMix(x);
    g_state.s1 = SplitMix(x);
    // From an all-zero state the shifts and xors would yield zero for ever.
    if (g_state.s0 == 0 && g_state.s1 == 0) g_state.s1 = 1;
}

uint64_t Random::Next() {
    uint64_t a = g_state.s0;
    const uint64_t b = g_state.s1;
    g_state.s0 = b;
    a ^= a << 23;
    g_state.s1 = a ^ b ^ (a >> 17) ^ (b >> 26);
    return g_state.s1 + b;
}

int Random::Range(int min, int max) {
    // An empty range takes no draw and leaves the sequence where it was.
    if (max <= min) return min;
    // The 64-bit difference cannot overflow, even from INT_MIN to INT_MAX. For Range(3, 7) the
    // span is 4, and a draw of 10 gives 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(State s) { g_state = s; }

}  // namespace engine
