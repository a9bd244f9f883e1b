// The match controller's generic range query: creeps through the live-creep registry, towers
// through the build manager, nothing for any other layer mask.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Tessik {

// Units without a T are left out.
template <typename T>
std::vector<T*> GameControl::GetUnitWithinRange(const glm::vec3& pos, uint32_t mask, float range,
                                                float rangeMin, bool debug) {
    std::vector<T*> out;
    auto collect = [&out](const auto& units) {
        for (auto* unit : units)
            if (T* component = unit->gameObject()->template GetComponent<T>())
                out.push_back(component);
    };
    if (mask == GameControl::CreepMask())
        collect(Zorvat::SpawnManager::GetCreepWithinRange(pos, range, rangeMin, debug));
    else if (mask == GameControl::TowerMask())
        collect(BuildManager::GetTowerWithinRange(pos, range, rangeMin));
    return out;
}

}  // namespace Tessik
