// The damage-type matrix as the match reads it, filled from the database at scene creation.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/catalogue/DamageArmorDB.h"

namespace Assets::TowerDefinitions {

class DamageTable : public engine::Component {
  public:
    static inline std::vector<ArmorType> armorTypeList;
    static inline std::vector<DamageType> damageTypeList;

    void Awake() override { LoadTemplate(); }
    // Replaces both lists by the database resource's.
    static void LoadTemplate();

    // Negative ids count as 0; ids past either list give 1.
    static float GetModifier(int armorID, int dmgID);
    // The record, or nothing for a negative id or one past the list.
    static const ArmorType* GetArmorType(int ID);
    static const DamageType* GetDamageType(int ID);
    // The record's name; empty when there is no record.
    static std::string GetDamageName(int ID);
    static std::string GetArmorName(int ID);
    static const std::vector<DamageType>& GetAllDamageType() { return damageTypeList; }
    static const std::vector<ArmorType>& GetAllArmorType() { return armorTypeList; }
};

}  // namespace Assets::TowerDefinitions
