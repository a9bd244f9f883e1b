// What the achievement and extras screens share: a back button, a row of tab buttons with the
// gliding highlight, and one panel shown at a time.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UIM_TabbedMenu : public engine::Component {
  public:
    glm::vec3 highlightOffset{-5.f, -5.f, 0.f};
    engine::GameObject* selectHighlight = nullptr;
    glm::vec3 highlightPos{0.f};
    UIButton BackButton;
    bool init = false;

    // Shows or hides the panel of a tab.
    std::vector<std::function<void(bool)>> showTab;

    void Start() override;
    void Update() override;
    // The back button: the loading cover, half a second of real time, then the main menu.
    void OnBackButton();

  protected:
    // The row of tab buttons and the highlight under `root`; fills `tabs`.
    void BuildRow(engine::GameObject* root, const std::vector<const char*>& names,
                  const std::vector<const char*>& labels, std::vector<UIButton*> tabs);
    // Opens `tab`; `ignoreShown`: nothing happens when it already shows.
    void OpenTab(int tab, bool ignoreShown);
    virtual int CurrentTab() const = 0;
    virtual void SetTab(int tab) = 0;
    // The achievement screen ignores a press on the tab that shows; the extras screen does not.
    virtual bool IgnoresShownTab() const = 0;
    std::vector<UIButton*> tabButtons_;
    bool opened_ = false;

  private:
    engine::Routine BackRoutine();
    engine::Routine FirstFrame();
    bool leaving_ = false;
};

}  // namespace ZORVAT_UI
