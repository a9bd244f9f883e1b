// The interface-scale setting: "Fit to Window" (the canvas scales with the window from its
// 1280x720 reference) or a fixed size of 75 %, 100 %, 125 % or 150 % of a canvas unit per pixel,
// never larger than fits the window. Applied each frame to the canvas it sits on, so a change in
// the settings or a resized window shows at once on every panel.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
struct CanvasScaler;
}

namespace ZORVAT_UI {

class InterfaceScale : public engine::Component {
  public:
    static constexpr const char* kKey = "uiScale";  // 0 fit to window, else a percentage
    static constexpr int kPresets[] = {0, 75, 100, 125, 150};

    // The stored preset (0 when absent or not one of the presets).
    static int Preset();
    static void SetPreset(int preset);
    // The preset after `preset` in the list, wrapping.
    static int Next(int preset);
    static std::string Label(int preset);
    // Sets the scaler for a screen of w x h pixels.
    static void Apply(engine::ui::CanvasScaler& scaler, int preset, float w, float h);

    void Awake() override { current_ = Preset(); }
    void Update() override;

  private:
    static inline int current_ = 0;  // read from the store at each canvas's creation
};

}  // namespace ZORVAT_UI
