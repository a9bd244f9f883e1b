// The full-screen cover shown before every scene change of the menus: created transparent and
// letting the pointer through, it fades in over 0.25 s of real time and stays until the next
// scene replaces it.
#pragma once
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UIM_Loading : public UIPanel, public Zorvat::SceneSingleton<UIM_Loading> {
  public:
    static UIM_Loading* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

    // Nothing happens when the scene has no loading cover.
    static void Show();
    static void Hide();
};

}  // namespace ZORVAT_UI
