// The match controller's generic range query: creeps through the live-creep registry, towers
// through the build manager, nothing for any other layer mask.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <type_traits>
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
    // The registries already hold the typed units: no component lookup for their own type.
    if (mask == GameControl::CreepMask()) {
        if constexpr (std::is_same_v<T, Zorvat::UnitCreep>)
            return Zorvat::SpawnManager::GetCreepWithinRange(pos, range, rangeMin, debug);
        else
            collect(Zorvat::SpawnManager::GetCreepWithinRange(pos, range, rangeMin, debug));
    } else if (mask == GameControl::TowerMask()) {
        if constexpr (std::is_same_v<T, Zorvat::UnitTower>)
            return BuildManager::GetTowerWithinRange(pos, range, rangeMin);
        else
            collect(BuildManager::GetTowerWithinRange(pos, range, rangeMin));
    }
    return out;
}

}  // namespace Tessik
