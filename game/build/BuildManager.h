// The build grid and the list of towers of a match. So far the tower list and the start-up
// hooks the match controller calls; placement comes with the build rules.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zorvat {
class UnitTower;
}

namespace Tessik {

using Zorvat::UnitTower;

class BuildManager : public engine::Component {
public:
    static inline BuildManager* instance = nullptr;
    // Every tower on the map, in build order; clones included.
    std::vector<engine::Ref<UnitTower>> towerList;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Init() {}
    static std::vector<UnitTower*> GetTowerList();
    // Registers a tower already placed in the scene.
    static void PreBuildTower(UnitTower* tower);
    // Towers within `range` game units of `pos` (and at least `rangeMin` when it is positive),
    // in list order.
    static std::vector<UnitTower*> GetTowerWithinRange(const glm::vec3& pos, float range,
                                                       float rangeMin);
};

}  // namespace Tessik
