// The six elements at a glance, from the towers book: the player's level of each, the armour it
// hits twice as hard and the one it hits for half (read from the damage table), and a button
// that shows the element's towers in the book.
#pragma once
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UIElementsView : public UIPanel, public Zorvat::SceneSingleton<UIElementsView> {
  public:
    std::vector<engine::ui::Text*> levelLabels;  // by element
    std::vector<UIButton> towerButtons;          // by element: that element's towers in the book
    UIButton buttonOpen, buttonClose;

    static UIElementsView* Create(engine::GameObject* canvas, engine::GameObject* openParent);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsShown();
    // "Strong against Fire (x2), weak against Darkness (x0.5)" for element 0 to 5.
    static std::string Matchups(int element);
    void Refresh();
};

}  // namespace ZORVAT_UI
