// The element summon panel: a mana button that shows the player's mana and opens a row of six
// element buttons. Choosing an element spends a free start pick to unlock it at once, or, with
// none left, summons that element's boss. It also announces mana and element gains.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIZorSummon : public UIPanel, public Zorvat::SceneSingleton<UIZorSummon> {
  public:
    engine::ui::Text* lbMana = nullptr;
    engine::ui::RectTransform* selectHightlight = nullptr;
    UIButton mainButton;
    engine::ui::Image* mainButtonGlow = nullptr;
    engine::ui::CanvasGroup* canvasButton = nullptr;
    engine::GameObject* buttonsObj = nullptr;
    std::vector<UIButton> buttonList;  // index = _BaseElement
    bool showSummonButton = false;
    int currentButtonID = -1;
    engine::GameObject* cheatButtonObj = nullptr;

    static UIZorSummon* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void OnManaButton();
    static void ShowElementButtons();
    static void HideElementButtons();
    static void HideSummonButton() { HideElementButtons(); }
    static void ShowManaButton();
    static bool IsOn();
    static void OnGainElementButton();
    // An element's summon (a free pick or the boss), as its button's confirming tap asks it.
    static void SummonElement(int element);
    // A tap on element button i (the hotkeys call it too).
    void OnElementButton(int i);

    void OnMana(int gain);
    void OnGainElement(int element);
    void UpdateElementButtons();

  private:
    void _OnManaButton();
    void UpdateGlow();
    void MoveHighlight(int i);
    engine::Routine StartRoutineBody();
    engine::Event<int>::Token manaToken_ = 0, elementToken_ = 0;
};

}  // namespace ZORVAT_UI
