// The six elements; tower element lists and wave type indices number them from 1.
#pragma once
#include <array>
#include <string_view>

namespace Zorvat {

enum class _BaseElement : int {
    Water = 0,
    Fire = 1,
    Nature = 2,
    Earth = 3,
    Light = 4,
    Darkness = 5,
};

inline constexpr int kElementCount = 6;

inline constexpr std::array<std::string_view, kElementCount> kBaseElementNames = {
    "Water", "Fire", "Nature", "Earth", "Light", "Darkness"};

// The element's name, or "Composite" for -1 and anything else outside 0..5.
inline constexpr std::string_view BaseElementName(int element) {
    if (element < 0 || element >= kElementCount) return "Composite";
    return kBaseElementNames[element];
}

}  // namespace Zorvat
