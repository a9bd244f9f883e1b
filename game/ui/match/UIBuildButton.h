// The build panel: one button per buildable tower, opened when the player taps a build point.
// A first tap on a button previews the tower (cost, statistics, previews on the tiles), a second
// tap builds it.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UIBuildButton : public UIPanel, public Zorvat::SceneSingleton<UIBuildButton> {
  public:
    using ShowHandler = engine::Event<>::Handler;
    static inline engine::Event<> onShowE;

    engine::ui::RectTransform* selectHightlight = nullptr;
    std::vector<UIButton> buttonList;
    int currentButtonID = -1;
    float limitX = 0.f, limitY = 0.f;
    UIObject uiObjCost;
    static inline bool isOn = true;
    // Kept open without a build point while a tutorial pop-up shows the buttons.
    static inline bool heldOpen = false;

    static UIBuildButton* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    // A tap on build button i (the hotkeys 1..9 tap too).
    void OnTowerButton(int i);

    // One local position per button on a ring around `centre` (Part of the action panel).
    static std::vector<glm::vec2> GetPieMenuPos(int count, glm::vec2 centre, float cutoff,
                                                float size, float rotOffset, bool skip);

  private:
    void ClearSelection();
    void PreviewLockedUnderPointer();
    int lockedPreview_ = -1;  // the locked button whose card shows under the pointer
    void UpdateBuildability();
    engine::GameObject* row_ = nullptr;
};

}  // namespace ZORVAT_UI
