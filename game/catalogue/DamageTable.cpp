/*
 * Keeps the armour and damage records in two static lists and answers lookups in which an id is
 * simply a position in its list. LoadTemplate has to run first: while the lists are empty,
 * GetModifier answers the neutral 1 and the record getters answer null.
 */
#include "game/catalogue/DamageTable.h"

#include <algorithm>

namespace Assets::TowerDefinitions {

void DamageTable::LoadTemplate() {
    DamageArmorDB db = DamageArmorDB::Load();
    armorTypeList = std::move(db.armorTypeList);
    damageTypeList = std::move(db.damageTypeList);
}

float DamageTable::GetModifier(int armorID, int dmgID) {
    // With both lists filled, (-1, 2) reads row 0, column 2.
    armorID = std::max(armorID, 0);
    dmgID = std::max(dmgID, 0);
    if (armorID >= static_cast<int>(armorTypeList.size()) ||
        dmgID >= static_cast<int>(damageTypeList.size()))
        return 1;
    const std::vector<float>& row = armorTypeList[armorID].modifiers;
    // A short row in the database would otherwise read past its end.
    if (dmgID >= static_cast<int>(row.size())) return 1;
    return row[dmgID];
}

// The pointer leads into the list itself, so it must not be kept across another LoadTemplate,
// which replaces the elements.
const ArmorType* DamageTable::GetArmorType(int ID) {
    if (ID < 0 || ID >= static_cast<int>(armorTypeList.size())) return nullptr;
    return &armorTypeList[ID];
}

const DamageType* DamageTable::GetDamageType(int ID) {
    if (ID < 0 || ID >= static_cast<int>(damageTypeList.size())) return nullptr;
    return &damageTypeList[ID];
}

std::string DamageTable::GetDamageName(int ID) {
    const DamageType* type = GetDamageType(ID);
    return type ? type->name : std::string();
}

std::string DamageTable::GetArmorName(int ID) {
    const ArmorType* type = GetArmorType(ID);
    return type ? type->name : std::string();
}

}  // namespace Assets::TowerDefinitions
