// The tower range query of the build manager.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/towers/UnitTower.h"

namespace Tessik {

namespace {
constexpr float kGameUnitsPerWorldUnit = 64.5f;
}

std::vector<UnitTower*> BuildManager::GetTowerWithinRange(const glm::vec3& pos, float range,
                                                          float rangeMin) {
    std::vector<UnitTower*> out;
    if (!instance) return out;
    const float maxDist = range / kGameUnitsPerWorldUnit;
    const float minDist = rangeMin / kGameUnitsPerWorldUnit;
    for (const auto& ref : instance->towerList) {
        UnitTower* tower = ref.Get();
        if (!tower) continue;
        const float dist = glm::distance(pos, tower->transform()->position());
        if (dist > maxDist) continue;
        if (rangeMin > 0 && dist < minDist) continue;
        out.push_back(tower);
    }
    return out;
}

}  // namespace Tessik
