// Records of the damage and armour database resource "DB_ZORVAT/DamageArmorDB".
#pragma once
#include <string>
#include <vector>

namespace Assets::TowerDefinitions {

// A named damage or armour type. ID and name are the toolkit item's fields; its icon is
// resource art and has no place here yet.
class DAType {
  public:
    int ID = 0;
    std::string name;
    std::string desp;
};

class DamageType : public DAType {};

class ArmorType : public DAType {
  public:
    std::vector<float> modifiers;  // the matrix row, indexed by damage type
};

class DamageArmorDB {
  public:
    static constexpr const char* kResourcePath = "DB_ZORVAT/DamageArmorDB";

    std::vector<ArmorType> armorTypeList;
    std::vector<DamageType> damageTypeList;

    // The resource's content: the seven armour rows and seven damage types, in type order.
    static DamageArmorDB Load();
};

}  // namespace Assets::TowerDefinitions
