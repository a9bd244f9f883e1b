// Layer masks: a 32-bit set with bit n standing for layer n. Always unsigned, so layer 31 is safe.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kNothing = 0u;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The mask of one layer; an out-of-range layer gives the empty mask.
    static constexpr uint32_t Of(int layer) {
        return IsValidLayer(layer) ? (uint32_t{1} << layer) : kNothing;
    }
    static constexpr uint32_t Of(std::initializer_list<int> layers) {
        uint32_t mask = kNothing;
        for (int layer : layers) mask |= Of(layer);
        return mask;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0u; }
};

}  // namespace engine
