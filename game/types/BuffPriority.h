// Buff tiers: a lower value is a better target for a support tower.
#pragma once
#include <string_view>

namespace Assets::TowerDefinitions {

enum class _BuffPriority : int {
    Tier4Special = 1,
    Tier3Dual = 2,
    Tier2Triple = 3,
    Tier2Support = 4,
    Tier3Single = 5,
    Tier2Dual = 6,
    Tier1Triple = 7,
    Tier1Support = 8,
    Tier2Single = 9,
    Tier1Dual = 10,
    Tier1Single = 11,
    None = 12,
    NonBuffable = 13,
};

// The enumerator's name; empty for a value without one (such as the 0 of an empty record).
inline constexpr std::string_view BuffPriorityName(_BuffPriority priority) {
    switch (priority) {
        case _BuffPriority::Tier4Special:
            return "Tier4Special";
        case _BuffPriority::Tier3Dual:
            return "Tier3Dual";
        case _BuffPriority::Tier2Triple:
            return "Tier2Triple";
        case _BuffPriority::Tier2Support:
            return "Tier2Support";
        case _BuffPriority::Tier3Single:
            return "Tier3Single";
        case _BuffPriority::Tier2Dual:
            return "Tier2Dual";
        case _BuffPriority::Tier1Triple:
            return "Tier1Triple";
        case _BuffPriority::Tier1Support:
            return "Tier1Support";
        case _BuffPriority::Tier2Single:
            return "Tier2Single";
        case _BuffPriority::Tier1Dual:
            return "Tier1Dual";
        case _BuffPriority::Tier1Single:
            return "Tier1Single";
        case _BuffPriority::None:
            return "None";
        case _BuffPriority::NonBuffable:
            return "NonBuffable";
    }
    return {};
}

}  // namespace Assets::TowerDefinitions
