// The root of a widget tree: sizes itself to the screen through its scaler, lays the tree out,
// draws it over the scene, sends pointer events to the widgets and shows button tooltips.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

struct CanvasScaler {
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;  // constant pixel size: screen pixels per canvas unit
    glm::vec2 referenceResolution{1280.f, 720.f};
};

class Canvas : public Drawable {
  public:
    static constexpr int kOrder = 1000;  // over everything of the scene
    Canvas() {
        order = kOrder;
        interfaceLayer = true;
    }

    CanvasScaler scaler;
    float tooltipDelay = 0.4f;  // seconds of real time

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(Renderer& r, const Camera& cam) override;

    // Screen pixels per canvas unit for the current screen, and the canvas size in units.
    float Scale() const;
    glm::vec2 Size() const;
    // Lays the whole tree out for the current screen size.
    void LayoutNow();
    // Draws the tree through `r` (the benchmark calls it without a camera); returns draw calls.
    long DrawTree(Renderer& r);

    // The topmost widget that catches the pointer at a canvas point, or none.
    RectTransform* HitTest(glm::vec2 canvasPoint);
    // Whether a screen point (pixels) lies over a widget of any active canvas.
    static bool IsPointerOverUI(glm::vec2 screenPoint);
    // Whether a press or release of this frame landed on a widget (it may have hidden itself
    // since, as a button that closes its panel does), so the map must not take it too.
    static bool PointerTakenThisFrame();
    // The object that takes the pointer events of a widget: itself or the nearest parent with
    // pointer handlers.
    static GameObject* HandlerObject(RectTransform* hit);
    // Sends one event to every pointer handler on an object.
    template <typename F>
    static void Dispatch(GameObject* obj, F&& f) {
        if (!obj) return;
        for (auto& c : obj->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->enabled()) f(*h);
    }

    static inline std::vector<Canvas*> all;
    static inline uint64_t takenFrame = ~uint64_t{0};

  private:
    void HandlePointer();
    void DrawNode(DrawContext& ctx, RectTransform& rt);
    void HitNode(RectTransform& rt, glm::vec2 p, RectTransform*& best);
    void DrawTooltip(Renderer& r);

    RectTransform* root_ = nullptr;
    std::vector<Vertex> batch_;
    Ref<GameObject> hovered_, pressed_;
    double hoverSince_ = 0.0;
};

}  // namespace engine::ui
