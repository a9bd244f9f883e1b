// What tells towers apart on the map: a silhouette per family (the two basic towers, the
// Periodic tower, single, dual and triple element towers) coloured by the elements the tower is
// made of, with a halo over the three support towers.
#pragma once
#include <array>
#include <vector>

#include "engine/render/Color.h"
#include "game/types/TowerType.h"

namespace Zorvat {

enum class TowerFamily { Arrow, Cannon, Periodic, Single, Dual, Triple };

struct TowerLook {
    TowerFamily family = TowerFamily::Arrow;
    // The element colours in the order of the tower's element list; the first is repeated
    // when the list is shorter than the family's parts.
    std::array<engine::Color, 3> parts{};
    bool support = false;  // Well, Blacksmith, Trickery: they buff or copy, never shoot
};

class TowerViewLook {
  public:
    // `zorList` holds element numbers 1..6; a basic tower upgraded with an element takes the
    // colour of its damage type.
    static TowerLook Of(Assets::TowerDefinitions::_TowerType type, const std::vector<int>& zorList,
                        int damageType, bool upgradedWithElement);
    static TowerFamily FamilyOf(Assets::TowerDefinitions::_TowerType type, size_t elementCount);
    // The plain stone of plinths and pillars.
    static constexpr engine::Color kStone{128, 124, 118};
};

}  // namespace Zorvat
