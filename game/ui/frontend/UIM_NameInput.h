// The name prompt: asks for the player's name the first time the menu opens and whenever the
// settings ask for it. Confirm stores the name as typed (an empty one too); the back key closes
// the prompt without storing.
#pragma once
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class InputField;
}

namespace ZORVAT_UI {

class UIM_NameInput : public UIPanel, public Zorvat::SceneSingleton<UIM_NameInput> {
  public:
    engine::ui::InputField* nameField = nullptr;
    UIButton buttonConfirm;

    static UIM_NameInput* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsShown();
    void OnConfirm();

  private:
    bool shown_ = false;
    uint64_t shownFrame_ = 0;
};

}  // namespace ZORVAT_UI
