#include "game/build/TowerActions.h"

#include <algorithm>
#include <vector>

#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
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

// The selected towers still in play, the selected one first.
std::vector<UnitTower*> Selected() {
    std::vector<UnitTower*> out;
    for (UnitTower* t : SelectionControl::GetSelectedTowerList())
        if (t && !t->sold && !t->dead) out.push_back(t);
    return out;
}

// The refusal shared by every action on the selected tower, or "".
std::string CommonRefusal() {
    UnitTower* s = SelectionControl::GetSelectedTower();
    if (!s) return TowerActions::kNoTower;
    if (s->sold || s->dead) return TowerActions::kSold;
    if (s->IsInConstruction()) return TowerActions::kInConstruction;
    return "";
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

std::string Insufficient() {
    GameControl::DisplayMessage(TowerActions::kInsufficient);
    return TowerActions::kInsufficient;
}

// After an upgrade or combination: the towers not yet done stay selected, or all new ones.
void Reselect(std::vector<UnitTower*> list, size_t done) {
    if (done < list.size()) list.erase(list.begin(), list.begin() + static_cast<long>(done));
    std::erase(list, nullptr);
    SelectionControl::SelectTower(list);
}

}  // namespace

std::string TowerActions::CanUpgrade() {
    if (std::string r = CommonRefusal(); !r.empty()) return r;
    const UnitTower* s = SelectionControl::GetSelectedTower();
    if (s->isClone || !s->nextLevelTower || !ZorLogic::IsUpgradable(s->level, s->zorList))
        return kNotUpgradable;
    return "";
}

std::string TowerActions::CanCombine(int element) {
    if (std::string r = CommonRefusal(); !r.empty()) return r;
    const UnitTower* s = SelectionControl::GetSelectedTower();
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

std::string TowerActions::CanSell() {
    return CommonRefusal();
}

std::string TowerActions::Upgrade() {
    if (std::string r = CanUpgrade(); !r.empty()) return r;
    std::vector<UnitTower*> list = Selected();
    const std::vector<int> cost = list.front()->GetUpgradeCost();
    const int n = cost.front() > 0 ? Affordable(cost.front(), static_cast<int>(list.size())) : 0;
    if (n <= 0) return Insufficient();
    ResourceManager::SpendResource({cost.front() * n});
    SelectionControl::ClearSelectedTower();
    ZorLogic::HasLeveledUp = true;
    for (int i = 0; i < n; ++i)
        list[static_cast<size_t>(i)] = list[static_cast<size_t>(i)]->Upgrade();
    Reselect(std::move(list), static_cast<size_t>(n));
    return "";
}

std::string TowerActions::Combine(int element) {
    if (std::string r = CanCombine(element); !r.empty()) return r;
    std::vector<UnitTower*> list = Selected();
    UnitTower* s = list.front();
    const std::vector<int> cost = s->GetCombineCost();
    const int n = Affordable(cost.front(), static_cast<int>(list.size()));
    if (n <= 0) return Insufficient();
    ResourceManager::SpendResource({cost.front() * n});
    SelectionControl::ClearSelectedTower();
    // The selected tower decides the combined type for every tower of the selection.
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
    Reselect(std::move(list), static_cast<size_t>(n));
    return "";
}

std::string TowerActions::Sell() {
    if (std::string r = CanSell(); !r.empty()) return r;
    const std::vector<UnitTower*> list = Selected();
    SelectionControl::ClearSelectedTower();
    for (UnitTower* t : list) {
        // A clone never counted as a built tower, so its sale leaves the count alone.
        if (!t->isClone) GameControl::ActiveTowerCount -= 1;
        t->Sell();
    }
    return "";
}

}  // namespace Zorvat
