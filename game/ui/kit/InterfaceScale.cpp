/*
 * Turns the stored scale preset into settings for a canvas scaler. Awake reads the preset into the
 * shared current_, SetPreset writes both the store and current_, and Update applies current_ to
 * the canvas on its own object with the renderer's present size.
 */
#include "game/ui/kit/InterfaceScale.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"

namespace ZORVAT_UI {

int InterfaceScale::Preset() {
    const int v = engine::Store::Get().GetInt(kKey, 0);
    for (int p : kPresets)
        if (p == v) return v;
    return 0;
}

void InterfaceScale::SetPreset(int preset) {
    engine::Store::Get().SetInt(kKey, preset);
    current_ = preset;
}

// 150 wraps round to 0, and a value that is not in the list also gives the first preset, 0.
int InterfaceScale::Next(int preset) {
    constexpr int n = static_cast<int>(std::size(kPresets));
    for (int i = 0; i < n; ++i)
        if (kPresets[i] == preset) return kPresets[(i + 1) % n];
    return kPresets[0];
}

std::string InterfaceScale::Label(int preset) {
    return preset == 0 ? "Fit to Window" : std::to_string(preset) + "%";
}

void InterfaceScale::Apply(engine::ui::CanvasScaler& s, int preset, float w, float h) {
    using Mode = engine::ui::CanvasScaler::ScaleMode;
    if (preset == 0) {
        s.scaleMode = Mode::ScaleWithScreenSize;
        return;
    }
    // The panels are laid out for a canvas of at least the reference size: a larger preset
    // than the window holds is capped at what fits.
    const float fit = std::min(w / std::max(s.referenceResolution.x, 1.f),
                               h / std::max(s.referenceResolution.y, 1.f));
    s.scaleMode = Mode::ConstantPixelSize;
    // With a 1280x720 reference, a 960x540 window gives a fit of 0.75, so preset 125 ends at 0.75.
    // The floor of 0.1 keeps the scale above zero in a tiny window.
    s.scaleFactor = std::max(std::min(preset / 100.f, fit), 0.1f);
}

void InterfaceScale::Update() {
    auto* c = gameObject()->GetComponent<engine::ui::Canvas>();
    if (!c) return;
    const engine::Renderer& r = engine::Renderer::current();
    Apply(c->scaler, current_, static_cast<float>(r.width()), static_cast<float>(r.height()));
}

}  // namespace ZORVAT_UI
