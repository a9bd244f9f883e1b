// The help panel: pages on the elements and their mechanics, the damage-type matrix as a
// picture, towers and combining, bosses, scoring and the controls. Opened from its HUD button
// (H) and the pause menu; the match waits while it is open. Closing it from the last page turns
// the tutorials off, as the player has read them all.
#pragma once
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UITutorial : public UIPanel, public Zorvat::SceneSingleton<UITutorial> {
  public:
    int page = 0;
    engine::ui::Text* labelPage = nullptr;
    std::vector<engine::GameObject*> pageObjList;
    UIButton buttonPrev, buttonNext, buttonClose;
    UIButton buttonBack;  // back to the game from any page, the settings left as they are
    UIButton buttonHelp;  // the HUD's button that opens it

    static UITutorial* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsActive();
    void OnPrevButton();
    void OnNextButton();
    // The last page's close: tutorials off ("ZorTutorial" 0), then hidden.
    void OnCloseButton();
    void UpdatePage();

  private:
    bool isActive_ = false;
    bool pausedIt_ = false;  // it paused the match, so it resumes it
};

}  // namespace ZORVAT_UI
