// The pattern every panel follows: it registers its instance at creation, finds its object,
// rectangle transform and canvas group (adding one when there is none), and hides itself; it
// is shown and hidden by fading its group in real time.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIPanel : public engine::Component {
  public:
    engine::GameObject* thisObj = nullptr;
    engine::ui::RectTransform* rectT = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;

    // Whether the panel is on screen (active and not faded out).
    bool IsShown() const;

  protected:
    // Finds the object, transform and group; opacity 0.
    void SetupPanel();
    void FadeIn(float duration);
    void FadeOut(float duration);
};

}  // namespace ZORVAT_UI
