// A filled rectangle (square or rounded corners, or a disc), optionally with a sprite drawn over
// it, tinted by `color`. `fillAmount` below 1 fills only part of it from the left (bars).
#pragma once
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace engine::ui {

class Image : public Graphic {
  public:
    enum class Shape { Rect, Rounded, Disc };
    Shape shape = Shape::Rect;
    float cornerRadius = 6.f;  // canvas units, for Rounded
    SpritePtr sprite;          // drawn tinted by `color` when set; no background then
    // Makes `sprite` the first time the image is drawn without one: for pictures that cost
    // time to paint and may never show (the cells of a panel not opened yet).
    std::function<SpritePtr()> makeSprite;
    bool preserveAspect = true;
    float fillAmount = 1.f;
    bool enabledDraw = true;  // false: still catches the pointer, draws nothing
    // A thin border of this colour when its alpha is above 0.
    Color outline{0, 0, 0, 0};
    float tint = 1.f;  // brightness factor, set by a button on the same object

    void Draw(DrawContext& ctx, const RectTransform& rt) override;

    static void AppendRounded(std::vector<Vertex>& out, glm::vec2 min, glm::vec2 size, float r,
                              Color c);
};

}  // namespace engine::ui
