// The build record of one tower type: whether, and on which difficulty, it was ever built.
#pragma once
#include "game/catalogue/ElementTower.h"
#include "game/meta/AchievementTypes.h"

namespace Zorvat {

class TowerAchievement final : public Assets::TowerDefinitions::ElementTower,
                               public IAchieveable,
                               public IUnlockable {
  public:
    const std::string& Name() const override { return ElementTower::Name(); }
    int Number() const override { return ElementTower::Number(); }
    bool IsUnlocked() const override { return isUnlocked_; }
    void SetIsUnlocked(bool v) override { isUnlocked_ = v; }
    int Difficulty() const override { return difficulty_; }
    void SetDifficulty(int v) override { difficulty_ = v; }
    AchievementIcon Icon() const override { return icon_; }
    void SetIcon(AchievementIcon v) { icon_ = v; }

  private:
    bool isUnlocked_ = false;
    int difficulty_ = 0;
    AchievementIcon icon_ = 0;
};

}  // namespace Zorvat
