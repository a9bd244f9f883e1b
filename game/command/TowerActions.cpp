/*
 * Sells, upgrades or combines a tower named by its instance id and answers with a small JSON
 * object. Each action finds the tower, turns away one that is busy, then applies its own rules.
 * Upgrade and Combine take payment only after those rules pass, so a request they refuse costs
 * nothing. The id in the reply may differ from the one sent, because an upgrade hands back another
 * tower object to use from then on.
 */
#include "game/command/TowerActions.h"

#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
using Json = nlohmann::json;
using Tessik::BuildManager;
using Tessik::GameControl;
using Tessik::ResourceManager;
using _TowerType = Assets::TowerDefinitions::_TowerType;

Json Refused(const std::string& reason) {
    return {{"ok", false}, {"reason", reason}};
}

// Sold and dead towers are passed over even when the id matches, so callers treat them like an id
// that never existed. The pointer is null when nothing matches and must be tested before use.
UnitTower* FindTower(int id) {
    for (UnitTower* t : BuildManager::GetAllTowerList())
        if (t->instanceID == id && !t->sold && !t->dead) return t;
    return nullptr;
}

bool IsBasic(const UnitTower* t) {
    return t->type == _TowerType::Arrow || t->type == _TowerType::Cannon;
}

// Refusals a tower being built or sold gets for every action.
std::string Busy(const UnitTower* t) {
    if (t->sold) return "the tower is sold";
    if (t->IsInConstruction()) return "the tower is under construction";
    return "";
}

// Spends `cost` (gold, second resource) for one tower, or says why it cannot.
bool Afford(const std::vector<int>& cost) {
    const int gold = ResourceManager::GetResourceValue(0);
    // The whole-number division counts how many towers the gold covers: 120 gold at a cost of 50
    // gives 2 and passes, 40 gold gives 0 and is refused. An empty list or a gold cost of zero or
    // less is refused first, which also keeps the divisor above zero.
    if (cost.empty() || cost[0] <= 0 || gold / cost[0] < 1) {
        GameControl::DisplayMessage("Insufficient Resource");
        return false;
    }
    // The second resource is optional: a missing or zero entry asks for nothing. Both resources
    // are tested before SpendResource, so a shortage of one never leaves the other already spent.
    if (cost.size() > 1 && cost[1] > 0 && ResourceManager::GetResourceValue(1) / cost[1] < 1) {
        GameControl::DisplayMessage("Insufficient Resource");
        return false;
    }
    ResourceManager::SpendResource(cost);
    return true;
}
}  // namespace

Json TowerActions::Sell(int id) {
    UnitTower* t = FindTower(id);
    if (!t) return Refused("there is no tower with that id");
    if (std::string busy = Busy(t); !busy.empty()) return Refused(busy);
    SelectionControl::ClearSelectedTower();
    // A clone never counted as a built tower.
    if (!t->isClone) GameControl::ActiveTowerCount -= 1;
    // An empty string means the sale went through; other text is the reason, passed on to the
    // caller unchanged.
    const std::string said = t->Sell();
    if (!said.empty()) return Refused(said);
    return {{"ok", true}};
}

Json TowerActions::Upgrade(int id) {
    UnitTower* t = FindTower(id);
    if (!t) return Refused("there is no tower with that id");
    if (std::string busy = Busy(t); !busy.empty()) return Refused(busy);
    if (!t->nextLevelTower) return Refused("the tower is at its top level");
    // The panel offers an upgrade only to what the element levels allow, and never to a clone.
    if (t->isClone || !ZorLogic::IsUpgradable(t->level, t->zorList))
        return Refused("the tower cannot be upgraded");
    if (!Afford(t->GetUpgradeCost())) return Refused("Insufficient Resource");
    SelectionControl::ClearSelectedTower();
    ZorLogic::HasLeveledUp = true;
    UnitTower* next = t->Upgrade();
    if (!next) return Refused("the tower is at its top level");
    return {{"ok", true}, {"tower", next->instanceID}};
}

Json TowerActions::Combine(int id, int element) {
    UnitTower* t = FindTower(id);
    if (!t) return Refused("there is no tower with that id");
    if (std::string busy = Busy(t); !busy.empty()) return Refused(busy);
    if (element < 0 || element > 5) return Refused("element must be 0..5");
    if (!ZorMode::allowCombineTower) return Refused("combining is not allowed in this match");
    // A tower with no elements counts as fresh only if it was never upgraded with one, so an empty
    // list alone is not enough.
    const bool freshBasic = t->zorList.empty() && !t->upgradedWithElement;
    // Only a level 1 tower that is not a clone can combine, and it may hold at most two elements
    // beforehand, so the third one is the last it can take.
    const bool combinable = !t->isClone && t->level == 1 &&
                            (freshBasic || t->zorList.size() == 1 || t->zorList.size() == 2);
    if (!combinable) return Refused("the tower cannot take another element");
    // Callers count elements from 0 but the tower's list and the options count from 1, so element
    // 0 is looked up and stored as 1.
    const int number = element + 1;
    const auto options = ZorLogic::GetElementOption(t->zorList);
    if (std::find(options.begin(), options.end(), number) == options.end())
        return Refused("the element is not owned or already in the tower");
    // For a tower that is not basic, the result is looked up before payment, so a mix that matches
    // no tower is refused without cost.
    UnitTower* combined = nullptr;
    if (!IsBasic(t)) {
        std::vector<int> list = t->zorList;
        list.push_back(number);
        const _TowerType type = ZorLogic::GetTowerType(list);
        for (UnitTower* tpl : BuildManager::GetTowerListDB())
            if (tpl->type == type) combined = tpl;
        if (!combined) return Refused("no tower is made of these elements");
    }
    if (!Afford(t->GetCombineCost())) return Refused("Insufficient Resource");
    SelectionControl::ClearSelectedTower();
    // A basic tower takes its first element in place and keeps its id. Other towers go through
    // Upgrade below and answer with the id of the tower it returns.
    if (IsBasic(t)) {
        t->UpgradeWithElement(number, true);
        return {{"ok", true}, {"tower", t->instanceID}};
    }
    // Upgrade takes no target, so the combined tower has to be set as the next level before the
    // call.
    t->nextLevelTower = combined;
    UnitTower* next = t->Upgrade();
    return {{"ok", next != nullptr}, {"tower", next ? next->instanceID : id}};
}

}  // namespace Zorvat
