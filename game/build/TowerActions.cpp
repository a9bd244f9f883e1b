#include "game/build/TowerActions.h"

#include <algorithm>
#include <vector>

#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using Tessik::GameControl;
using Tessik::ResourceManager;

bool IsBasic(const UnitTower& t) {
    return t.type == _TowerType::Arrow || t.type == _TowerType::Cannon;
}

// The towers still in play, in order.
std::vector<UnitTower*> Live(const std::vector<UnitTower*>& towers) {
    std::vector<UnitTower*> out;
    for (UnitTower* t : towers)
        if (t && !t->sold && !t->dead) out.push_back(t);
    return out;
}

// The refusal shared by every action on the deciding tower, or "".
std::string CommonRefusal(const UnitTower* s) {
    if (!s) return TowerActions::kNoTower;
    if (s->sold || s->dead) return TowerActions::kSold;
    if (s->IsInConstruction()) return TowerActions::kInConstruction;
    return "";
}

// The first tower of the list (sold or not: a sold one is refused as such).
const UnitTower* First(const std::vector<UnitTower*>& towers) {
    for (const UnitTower* t : towers)
        if (t) return t;
    return nullptr;
}

// Part of the panel's rule: a fresh basic tower, or a level-1 tower of one or two elements.
bool Combinable(const UnitTower& s) {
    if (s.isClone || s.level != 1) return false;
    const size_t n = s.zorList.size();
    return (n == 0 && IsBasic(s) && !s.upgradedWithElement) || n == 1 || n == 2;
}

int Affordable(int price, int count) {
    if (price <= 0) return count;
    return std::min(ResourceManager::GetResourceValue(0) / price, count);
}

TowerActions::Result Insufficient() {
    GameControl::DisplayMessage(TowerActions::kInsufficient);
    return {TowerActions::kInsufficient, {}, {}};
}

// After an upgrade or combination: `list` holds the new towers for the first `done` and the
// untouched ones after them.
TowerActions::Result Done(std::vector<UnitTower*> list, size_t done) {
    TowerActions::Result r;
    r.notDone.assign(list.begin() + static_cast<long>(done), list.end());
    list.resize(done);
    std::erase(list, nullptr);
    r.changed = std::move(list);
    return r;
}

}  // namespace

std::string TowerActions::CanUpgrade(const UnitTower* s) {
    if (std::string r = CommonRefusal(s); !r.empty()) return r;
    if (s->isClone || !s->nextLevelTower || !ZorLogic::IsUpgradable(s->level, s->zorList))
        return kNotUpgradable;
    return "";
}

std::string TowerActions::CanCombine(const UnitTower* s, int element) {
    if (std::string r = CommonRefusal(s); !r.empty()) return r;
    if (!ZorMode::allowCombineTower || !Combinable(*s)) return kNotCombinable;
    const std::vector<int> options = ZorLogic::GetElementOption(s->zorList);
    if (std::find(options.begin(), options.end(), element) == options.end()) return kNoElement;
    if (!IsBasic(*s)) {
        std::vector<int> combined = s->zorList;
        combined.push_back(element);
        if (!Tessik::BuildManager::GetTowerTemplateOfType(ZorLogic::GetTowerType(combined)))
            return kNotCombinable;
    }
    return "";
}

std::string TowerActions::CanSell(const UnitTower* s) {
    return CommonRefusal(s);
}

TowerActions::Result TowerActions::Upgrade(const std::vector<UnitTower*>& towers) {
    if (std::string r = CanUpgrade(First(towers)); !r.empty()) return {r, {}, {}};
    std::vector<UnitTower*> list = Live(towers);
    const std::vector<int> cost = list.front()->GetUpgradeCost();
    const int n = cost.front() > 0 ? Affordable(cost.front(), static_cast<int>(list.size())) : 0;
    if (n <= 0) return Insufficient();
    ResourceManager::SpendResource({cost.front() * n});
    ZorLogic::HasLeveledUp = true;
    for (int i = 0; i < n; ++i)
        list[static_cast<size_t>(i)] = list[static_cast<size_t>(i)]->Upgrade();
    return Done(std::move(list), static_cast<size_t>(n));
}

TowerActions::Result TowerActions::Combine(const std::vector<UnitTower*>& towers, int element) {
    if (std::string r = CanCombine(First(towers), element); !r.empty()) return {r, {}, {}};
    std::vector<UnitTower*> list = Live(towers);
    UnitTower* s = list.front();
    const std::vector<int> cost = s->GetCombineCost();
    const int n = Affordable(cost.front(), static_cast<int>(list.size()));
    if (n <= 0) return Insufficient();
    ResourceManager::SpendResource({cost.front() * n});
    // The deciding tower decides the combined type for every tower of the list.
    const bool basic = IsBasic(*s);
    UnitTower* combinedTemplate = nullptr;
    if (!basic) {
        std::vector<int> combined = s->zorList;
        combined.push_back(element);
        combinedTemplate =
            Tessik::BuildManager::GetTowerTemplateOfType(ZorLogic::GetTowerType(combined));
    }
    for (int i = 0; i < n; ++i) {
        UnitTower*& t = list[static_cast<size_t>(i)];
        if (basic) {
            t->UpgradeWithElement(element, true);
        } else {
            t->nextLevelTower = combinedTemplate;
            t = t->Upgrade();
        }
    }
    return Done(std::move(list), static_cast<size_t>(n));
}

TowerActions::Result TowerActions::Sell(const std::vector<UnitTower*>& towers) {
    if (std::string r = CanSell(First(towers)); !r.empty()) return {r, {}, {}};
    Result r;
    r.changed = Live(towers);
    for (UnitTower* t : r.changed) {
        // A clone never counted as a built tower, so its sale leaves the count alone.
        if (!t->isClone) GameControl::ActiveTowerCount -= 1;
        t->Sell();
    }
    return r;
}

}  // namespace Zorvat
