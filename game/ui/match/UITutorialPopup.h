// One pop-up of the tips tutorial: a short hint over the map with its pointers. It stops the game
// while it is open (the time scale it found is given back when it closes) and shows only once.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UITutorialPopup : public UIPanel {
  public:
    std::string triggerFunction;  // controller action run when it opens ("" for none)
    std::string exitFunction;     // controller action run after it closes
    engine::Ref<UITutorialPopup> nextPopup;
    std::vector<engine::Ref<engine::GameObject>> indicatorList;  // the pointers
    std::vector<std::string> pointAt;  // widgets its pointers show, by name, when it names some
    float cachedTimeScale = 1.f;
    bool show = false;  // shown once already

    engine::ui::Text* lbTitle = nullptr;
    engine::ui::Text* lbText = nullptr;

    void Awake() override;

    // Opens it (once in its life); the shared close button then hides it.
    void Show();
    // Gives the time scale back, runs the exit action and the next pop-up, fades out.
    void Hide();
    void HideInstant();
    // Open now (faded in or fading in, and not closed since).
    bool IsOpen() const { return open_; }

  private:
    static engine::Routine AfterHide(engine::Ref<UITutorialPopup> self);
    bool open_ = false;
};

}  // namespace ZORVAT_UI
