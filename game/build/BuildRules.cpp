#include "game/build/BuildRules.h"

#include <algorithm>

#include "game/build/BuildManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
constexpr int kElements = 6;

bool TakenOut(int id) {
    const auto& out = Tessik::BuildManager::instance->unavailableTowerIDList;
    return std::find(out.begin(), out.end(), id) != out.end();
}

bool IsPeriodic(const UnitTower& tpl) {
    return tpl.type == Assets::TowerDefinitions::_TowerType::Periodic;
}
}  // namespace

bool BuildRules::Offered(const UnitTower& tpl) {
    if (IsPeriodic(tpl)) return ZorMode::allowPeriodicTower && ZorMode::allowElementTower;
    return tpl.zorList.empty() || ZorMode::allowElementTower;
}

std::string BuildRules::Refusal(const UnitTower& tpl) {
    if (IsPeriodic(tpl)) {
        if (!Offered(tpl)) return kPeriodicNotAllowed;
        for (int e = 0; e < kElements; ++e)
            if (ZorLogic::GetPlayerElementProgress(e) < 1) return kPeriodicNeedsAll;
        return "";
    }
    if (!Offered(tpl)) return kElementNotAllowed;
    // Element numbers are the element plus one.
    for (int number : tpl.zorList)
        if (ZorLogic::GetPlayerElementProgress(number - 1) < 1) return kElementNotOwned;
    return "";
}

const UnitTower* BuildRules::Template(int id) {
    const auto* bm = Tessik::BuildManager::instance;
    if (!bm || id < 0 || id >= static_cast<int>(bm->towerList.size())) return nullptr;
    return bm->towerList[static_cast<size_t>(id)].Get();
}

bool BuildRules::Offered(int id) {
    const UnitTower* tpl = Template(id);
    return tpl && !TakenOut(id) && Offered(*tpl);
}

std::string BuildRules::Refusal(int id) {
    const UnitTower* tpl = Template(id);
    if (!tpl) return kUnknownID;
    if (TakenOut(id)) return kUnavailable;
    return Refusal(*tpl);
}

}  // namespace Zorvat
