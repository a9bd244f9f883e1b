#include "game/build/BuildManager.h"

#include "engine/core/GameObject.h"
#include "game/towers/UnitTower.h"

namespace Tessik {

std::vector<UnitTower*> BuildManager::GetTowerList() {
    std::vector<UnitTower*> out;
    if (!instance) return out;
    for (auto& r : instance->towerList)
        if (r) out.push_back(r.Get());
    return out;
}

void BuildManager::PreBuildTower(UnitTower* tower) {
    if (!instance || !tower) return;
    instance->towerList.emplace_back(tower);
}

}  // namespace Tessik
