// Short one-line messages stacked above the play field; each stays 2.5 seconds of real time,
// shrinks away and is removed, so they keep moving while the game is paused.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UIGameMessage : public engine::Component, public Zorvat::SceneSingleton<UIGameMessage> {
  public:
    static constexpr size_t kMaxShown = 6;         // a burst beyond this drops its oldest
    static constexpr float kNewestY = 450.f;       // from the top, in reference units
    engine::GameObject* txtGameMessage = nullptr;  // the template, inactive
    engine::Transform* txtGameMessageT = nullptr;
    std::vector<engine::Ref<engine::GameObject>> msgList;  // on screen, oldest first

    static UIGameMessage* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DisplayMessage(const std::string& msg);
    // The texts on screen, oldest first (tests, the scenario runner).
    static std::vector<std::string> Messages();

  private:
    void _DisplayMessage(const std::string& msg);
    engine::Routine Glide(engine::Ref<engine::GameObject> obj, float targetY, float duration);
    engine::Routine Lifetime(engine::Ref<engine::GameObject> obj);
    engine::Event<std::string>::Token token_ = 0;
};

}  // namespace ZORVAT_UI
