// The achievement icons, one per achievement number; filled by the scene.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/meta/AchievementTypes.h"

namespace Zorvat {

class AchievementDB : public engine::Component {
  public:
    std::vector<AchievementIcon> achievementIcons;
    static inline AchievementDB* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The icon of achievement ID; none when the scene has no icons for it.
    static AchievementIcon GetAchievementIcon(int ID) {
        if (!instance || ID < 0 || ID >= static_cast<int>(instance->achievementIcons.size()))
            return 0;
        return instance->achievementIcons[static_cast<size_t>(ID)];
    }
};

}  // namespace Zorvat
