// The achievement icons, one per achievement number; filled by the scene.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/meta/AchievementTypes.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class AchievementDB : public engine::Component, public Zorvat::SceneSingleton<AchievementDB> {
  public:
    std::vector<AchievementIcon> achievementIcons;

    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }

    // The icon of achievement ID; none when the scene has no icons for it.
    static AchievementIcon GetAchievementIcon(int ID) {
        if (!instance || ID < 0 || ID >= static_cast<int>(instance->achievementIcons.size()))
            return 0;
        return instance->achievementIcons[static_cast<size_t>(ID)];
    }
};

}  // namespace Zorvat
