/*
 * Copies the multiplier matrix into one named item per armour type. The armour rows can take their
 * names from kDamageTypeNames because armour and damage share one numbering, so matrix[2][1] lands
 * in "Fire" as the entry with Element 1.
 */
#include "game/catalogue/TowerElementDamage.h"

#include "game/catalogue/DamageMatrixTable.h"

namespace Assets::TowerDefinitions {

std::vector<ElementItem> TowerElementDamage::GetElementItems() {
    std::vector<ElementItem> items;
    const DamageMatrix& matrix = DamageMatrixTable();
    for (int armor = 0; armor < kDamageTypeCount; ++armor) {
        ElementItem item{
            .Element = armor, .Name = std::string(kDamageTypeNames[armor]), .Damage = {}};
        for (int damage = 0; damage < kDamageTypeCount; ++damage)
            item.Damage.push_back({.Element = damage, .Percent = matrix[armor][damage]});
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace Assets::TowerDefinitions
