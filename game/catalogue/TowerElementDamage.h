// The damage-type matrix with element names, row by armour type.
#pragma once
#include <string>
#include <vector>

namespace Assets::TowerDefinitions {

struct DamageAgainest {
    int Element = 0;    // damage type number
    float Percent = 0;  // the multiplier
};

struct ElementItem {
    int Element = 0;  // armour type number
    std::string Name;
    std::vector<DamageAgainest> Damage;  // in damage-type order
};

class TowerElementDamage {
  public:
    // Seven new items, one per armour type in type order.
    static std::vector<ElementItem> GetElementItems();
};

}  // namespace Assets::TowerDefinitions
