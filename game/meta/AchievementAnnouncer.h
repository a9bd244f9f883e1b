// Announces every unlock as a game message, where the achievement toasts will show them.
#pragma once
#include "engine/core/Component.h"

namespace Zorvat {

class AchievementAnnouncer : public engine::Component {
  public:
    static constexpr const char* kPrefix = "Achievement Unlocked - ";
    void OnEnable() override;
    void OnDisable() override;

  private:
    int token_ = 0;
};

}  // namespace Zorvat
