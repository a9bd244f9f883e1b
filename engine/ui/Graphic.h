// Something a widget draws over its rectangle (images, texts, slider tracks). Registers itself
// with the rectangle transform of its object; the canvas draws graphics in tree order.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// What a graphic draws into: solid shapes are batched; anything with its own texture flushes
// the batch first so the drawing order holds.
struct DrawContext {
    Renderer* renderer = nullptr;
    float scale = 1.f;  // screen pixels per canvas unit
    float alpha = 1.f;  // opacity of the enclosing canvas groups
    std::vector<Vertex>* batch = nullptr;
    long drawCalls = 0;

    glm::vec2 ToScreen(glm::vec2 canvas) const { return canvas * scale; }
    Color Fade(Color c) const {
        return c.WithAlpha(static_cast<uint8_t>(static_cast<float>(c.a) * alpha + 0.5f));
    }
    void Flush() {
        if (batch && !batch->empty()) {
            renderer->DrawTriangles(*batch);
            batch->clear();
            ++drawCalls;
        }
    }
};

class Graphic : public Component {
  public:
    Color color{255, 255, 255};
    bool raycastTarget = true;  // catches the pointer

    void Awake() override;
    void OnDestroy() override;
    virtual void Draw(DrawContext& ctx, const RectTransform& rt) = 0;

    RectTransform* rectTransform() const { return rect_; }

  protected:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
