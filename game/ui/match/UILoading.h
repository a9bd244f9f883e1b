// The loading screen shown while a restart or a return to the menu is on its way.
#pragma once
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UILoading : public UIPanel, public Zorvat::SceneSingleton<UILoading> {
  public:
    static UILoading* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    static void Show();
};

}  // namespace ZORVAT_UI
