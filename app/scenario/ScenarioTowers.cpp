#include "app/scenario/ScenarioTowers.h"

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioMatch.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/build/TowerActions.h"
#include "game/command/MatchCommands.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"

namespace Zorvat::Scenario {
namespace {

constexpr float kGameUnitsPerWorldUnit = 64.5f;

const char* ConstructionName(Unit::_Construction c) {
    switch (c) {
        case Unit::_Construction::None:
            return "None";
        case Unit::_Construction::Constructing:
            return "Constructing";
        case Unit::_Construction::Deconstructing:
            return "Deconstructing";
    }
    return "?";
}

Json SelectedIDs() {
    Json ids = Json::array();
    for (const UnitTower* t : SelectionControl::GetSelectedTowerList())
        ids.push_back(t->instanceID);
    return ids;
}

// Each ability field, written only when it has left the value a new tower starts with.
Json AbilityFields(const UnitTower& t) {
    Json out = Json::object();
    auto note = [&out](const char* name, auto value, auto initial) {
        if (value != initial) out[name] = value;
    };
    note("lightCounter", t.lightCounter, 1);
    note("AtomCounter", t.AtomCounter, 0);
    note("runicOnCD", t.runicOnCD, true);
    note("hasteCounter", t.hasteCounter, 0);
    note("lastHasteIncreaseTime", t.lastHasteIncreaseTime, -99.f);
    note("hasteCD", t.hasteCD, 0.66f);
    note("ephemeralDmgMultiplier", t.ephemeralDmgMultiplier, 1.f);
    note("ephemeralTimer", t.ephemeralTimer, 2.f);
    note("ephemeralMaxTimer", t.ephemeralMaxTimer, 0.f);
    note("magicRangeExtension", t.magicRangeExtension, 0.f);
    note("tidalAOEReduction", t.tidalAOEReduction, 0.f);
    note("tidalDmgAddition", t.tidalDmgAddition, 0.f);
    note("isClone", t.isClone, false);
    note("cloneTimer", t.cloneTimer, 0.f);
    note("cloneParentID", t.cloneParentID, 0);
    note("clonedCD", t.clonedCD > 0 ? t.clonedCD : 0.f, 0.f);
    note("blacksmithBuff", t.blacksmithBuff, 0.f);
    note("blacksmithBuffMultiplier", t.blacksmithBuffMultiplier, 0.f);
    note("wellBuff", t.wellBuff, 0.f);
    note("wellBuffMultiplier", t.wellBuffMultiplier, 0.f);
    note("avengerDebuffStack", t.avengerDebuffStack, 0);
    note("avengerDebuff", t.avengerDebuff, 1.f);
    Json clones = Json::array();
    for (const auto& ref : t.cloneList)
        if (const UnitTower* c = ref.Get()) clones.push_back(c->instanceID);
    if (!clones.empty()) out["cloneList"] = clones;
    return out;
}

}  // namespace

Json TowerAction(const Step& step) {
    if (!SelectionControl::instance) throw StepFailed("there is no selection control");
    // The action is taken on the selected towers, as a second tap on the panel's button.
    engine::Command c;
    switch (step.action) {
        case Action::Upgrade:
            c = MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "upgrade");
            break;
        case Action::Combine:
            // Scripts and commands name elements by _BaseElement (0 Water .. 5 Darkness).
            c = MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "combine");
            c.args["element"] = step.element;
            break;
        case Action::Sell:
            c = MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "sell");
            break;
        default:
            throw StepFailed("\"" + step.name + "\" is not a tower action");
    }
    const std::string result = ApplyScriptCommand(std::move(c)).value("reason", "");
    return {{"result", result},
            {"gold", Tessik::ResourceManager::GetResourceValue(0)},
            {"towerCount", Tessik::BuildManager::GetTowerCount()},
            {"selectedTowers", SelectedIDs()}};
}

Json TowerDetail(UnitTower& t) {
    const Unit* target = t.target.Get();
    return {{"construction", ConstructionName(t.construction)},
            {"buildProgress", t.GetBuildProgress()},
            {"sold", t.sold},
            {"dead", t.dead},
            {"damageType", t.damageType},
            {"upgradedWithElement", t.upgradedWithElement},
            {"damage", t.GetDamage()},
            {"cooldown", t.GetCooldown()},
            {"range", t.GetRange() * kGameUnitsPerWorldUnit},
            {"aoeRadius", t.aoeRadius},
            {"target", target ? Json(target->instanceID) : Json(nullptr)},
            {"attackCounter", t.attackCounter},
            {"lastShootTime", t.lastShootTime},
            {"abilities", AbilityFields(t)},
            {"stats",
             {{"kills", t.stats.kills},
              {"damageDealt", t.stats.damageDealt},
              {"shotsFired", t.stats.shotsFired}}}};
}

}  // namespace Zorvat::Scenario
