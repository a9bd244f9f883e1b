// How a unit picks a new target, and the carried air/ground mode of a tower.
#pragma once
#include <array>
#include <string_view>

namespace Zorvat {

enum class _TargetPriority : int {
    Nearest = 0,
    Furthest = 1,
    Weakest = 2,
    Toughest = 3,
    First = 4,
    Last = 5,
    Random = 6,
};

inline constexpr std::array<std::string_view, 7> kTargetPriorityNames = {
    "Nearest", "Furthest", "Weakest", "Toughest", "First", "Last", "Random"};

// The enumerator's name; empty for a value outside 0..6.
inline constexpr std::string_view TargetPriorityName(_TargetPriority priority) {
    const int value = static_cast<int>(priority);
    if (value < 0 || value >= static_cast<int>(kTargetPriorityNames.size())) return {};
    return kTargetPriorityNames[value];
}

enum class _TargetMode : int {
    Hybrid = 0,
    Air = 1,
    Ground = 2,
};

}  // namespace Zorvat
