/*
 * Picks how a tower looks from its type and element list: a silhouette family, three part colours
 * and a support flag.
 */
#include "game/towers/TowerViewLook.h"

#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {

using Assets::TowerDefinitions::_TowerType;

// The order matters: the basic types win over the element count, so an Arrow with one element
// keeps its shape, while another type with no elements ends as Single.
TowerFamily TowerViewLook::FamilyOf(_TowerType type, size_t elementCount) {
    if (type == _TowerType::Arrow) return TowerFamily::Arrow;
    if (type == _TowerType::Cannon) return TowerFamily::Cannon;
    if (type == _TowerType::Periodic || elementCount > 3) return TowerFamily::Periodic;
    if (elementCount == 3) return TowerFamily::Triple;
    if (elementCount == 2) return TowerFamily::Dual;
    return TowerFamily::Single;
}

TowerLook TowerViewLook::Of(_TowerType type, const std::vector<int>& zorList, int damageType,
                            bool upgradedWithElement) {
    TowerLook look;
    look.family = FamilyOf(type, zorList.size());
    look.support =
        type == _TowerType::Well || type == _TowerType::Blacksmith || type == _TowerType::Trickery;
    std::vector<int> elements = zorList;
    if (elements.empty()) elements.push_back(upgradedWithElement ? damageType : 0);
    // Index 0 is valid here because an empty list was filled above; {2, 5} colours the parts 2, 5,
    // 2.
    for (size_t i = 0; i < look.parts.size(); ++i)
        look.parts[i] = CreepSpriteArt::ElementColor(elements[i < elements.size() ? i : 0]);
    return look;
}

}  // namespace Zorvat
