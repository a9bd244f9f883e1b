// The toast list that announces unlocks, in the match and menu scenes: each announcement takes
// the first hidden row (row 0 when all show), shows the name and icon in front of the others and
// hides again after 3 seconds of game time.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/meta/AchievementTypes.h"
#include "game/ui/kit/UIObject.h"

namespace ZORVAT_UI {

class UIAchievement : public engine::Component {
  public:
    static constexpr int kRows = 3;
    std::vector<UIObject> itemList;
    engine::GameObject* thisObj = nullptr;
    engine::ui::RectTransform* rectT = nullptr;

    static UIAchievement* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows one announcement (what the unlock event does).
    void Announce(const Zorvat::IAchieveable& unlocked);

  private:
    engine::Routine HideLater(size_t row, uint64_t serial);
    std::vector<uint64_t> serials_;
    engine::Event<const Zorvat::IAchieveable&>::Token token_ = 0;
};

}  // namespace ZORVAT_UI
