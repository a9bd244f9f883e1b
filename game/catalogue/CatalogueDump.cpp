/*
 * Renders the tower catalogue as indented JSON and the armour matrix as plain text, returning each
 * as a string. The catalogue dump nests level objects inside entry objects; stored stats are
 * copied from the records, while prices and build times are worked out through TowerUtility as
 * each level is written. Both dumps read their source afresh on every call and keep nothing
 * between calls.
 */
#include "game/catalogue/CatalogueDump.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/catalogue/DamageArmorDB.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/TowerUtility.h"

namespace Assets::TowerDefinitions {

namespace {

// Keys in the order written, and numbers printed at the single precision the catalogue holds.
using DumpJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

// Takes the entry as well as the level record because prices depend on the tower type, and build
// time on the element count and on whether the type is Periodic.
DumpJson LevelJson(const IElementTower& entry, const LevelStat& stat) {
    const int elements = static_cast<int>(entry.ElementList().size());
    DumpJson level = DumpJson::object();
    level["Name"] = stat.Name;
    level["Level"] = stat.Level;
    level["Description"] = stat.Description;
    level["Damage"] = stat.Damage;
    level["BuffPriority"] = std::string(BuffPriorityName(stat.BuffPriority));
    level["AbilityDamage"] = stat.AbilityDamage;
    level["AbilityMultiplier"] = stat.AbilityMultiplier;
    level["BuffMultiplier"] = stat.BuffMultiplier;
    level["Cost"] = TowerUtility::GetCost(stat.Level, entry.Type());
    level["Value"] = TowerUtility::GetSellValue(stat.Level, entry.Type());
    level["CombineCost"] = TowerUtility::GetCombineCost(stat.Level, entry.Type());
    level["BuildDuration"] =
        TowerUtility::GetBuildDuration(elements, stat.Level, entry.Type() == _TowerType::Periodic);
    return level;
}

DumpJson EntryJson(const IElementTower& entry) {
    DumpJson json = DumpJson::object();
    json["Number"] = entry.Number();
    json["Type"] = std::string(TowerTypeName(entry.Type()));
    json["Name"] = entry.Name();
    json["ElementList"] = entry.ElementList();
    json["DamageType"] = entry.DamageType();
    json["Range"] = entry.Range();
    json["MinRange"] = entry.MinRange();
    json["AOERadius"] = entry.AOERadius();
    json["CoolDown"] = entry.CoolDown();
    json["TargetPriority"] = std::string(Zorvat::TargetPriorityName(entry.TargetPriority()));
    json["UserStandardTurrentRoutine"] = entry.UserStandardTurrentRoutine();
    json["AbilityRange"] = entry.AbilityRange();
    json["AbilityEffectMultiplier"] = entry.AbilityEffectMultiplier();
    json["Tip"] = entry.Tip();
    DumpJson levels = DumpJson::array();
    for (const LevelStat& stat : entry.LevelStats()) levels.push_back(LevelJson(entry, stat));
    json["LevelStats"] = std::move(levels);
    return json;
}

}  // namespace

std::string DumpCatalogue() {
    DumpJson all = DumpJson::array();
    for (const auto& entry : TowerDefinitions::GetTowers()) all.push_back(EntryJson(*entry));
    return all.dump(2, ' ', /*ensure_ascii=*/false);
}

std::string DumpMatrix() {
    std::ostringstream out;
    // Looping over a data member keeps the temporary database alive until the loop ends; a getter
    // returning a reference would not guarantee that.
    for (const ArmorType& armor : DamageArmorDB::Load().armorTypeList) {
        // The space goes before each value but the first, so no line ends in one: the Water row
        // prints as "1 1 0.5 1 1 1 2".
        for (size_t i = 0; i < armor.modifiers.size(); ++i)
            out << (i > 0 ? " " : "") << armor.modifiers[i];
        out << '\n';
    }
    return out.str();
}

}  // namespace Assets::TowerDefinitions
