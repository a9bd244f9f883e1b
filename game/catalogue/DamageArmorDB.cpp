/*
 * Builds the armour and damage type lists in one pass over the shared matrix, returning a fresh
 * copy on each call. An ID equals its list position and matrix row, so modifiers[damage.ID] finds
 * a multiplier.
 */
#include "game/catalogue/DamageArmorDB.h"

#include "game/catalogue/DamageMatrixTable.h"

namespace Assets::TowerDefinitions {

DamageArmorDB DamageArmorDB::Load() {
    DamageArmorDB db;
    const DamageMatrix& matrix = DamageMatrixTable();
    for (int id = 0; id < kDamageTypeCount; ++id) {
        ArmorType armor;
        armor.ID = id;
        armor.name = std::string(kDamageTypeNames[id]);
        armor.modifiers.assign(matrix[id].begin(), matrix[id].end());
        db.armorTypeList.push_back(armor);

        DamageType damage;
        damage.ID = id;
        damage.name = std::string(kDamageTypeNames[id]);
        db.damageTypeList.push_back(damage);
    }
    return db;
}

}  // namespace Assets::TowerDefinitions
