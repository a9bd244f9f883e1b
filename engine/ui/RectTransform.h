// A widget's rectangle inside its parent's: anchors (fractions of the parent, y down), a pivot,
// an anchored position and a size delta, as interface layouts are usually written. The canvas
// lays the tree out each frame; `worldRect` is then the rectangle in canvas units.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Graphic;
class CanvasGroup;
class LayoutGroup;

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{100.f, 100.f};
    // Children of a layout group are placed by it in this order (ties keep sibling order).
    int layoutOrder = 0;

    // Anchor presets: a fixed-size box pinned to a point of the parent, or stretched over it.
    void SetAnchor(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);
    void Stretch(glm::vec2 insetMin = glm::vec2(0.f), glm::vec2 insetMax = glm::vec2(0.f));

    // The results of the latest layout pass.
    Rect localRect;  // in the parent's unscaled space
    Rect worldRect;  // in canvas units, scale applied
    glm::vec2 worldScale{1.f};

    // Components on this object the canvas draws and asks, kept here so the tree walk needs no
    // lookups.
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;

    RectTransform* Parent() const;
    // Child rectangle transforms in sibling order (inactive ones included).
    void Children(std::vector<RectTransform*>& out) const;

    // Lays out this node inside `parentLocal`, mapped to canvas units by `offset` + p * `scale`.
    void Layout(const Rect& parentLocal, glm::vec2 offset, glm::vec2 scale);
};

}  // namespace engine::ui
