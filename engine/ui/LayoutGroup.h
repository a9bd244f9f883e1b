// Places the active children of a widget in a row, a column or a grid, in `layoutOrder`.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutGroup : public Component {
  public:
    enum class Kind { Row, Column, Grid };
    Kind kind = Kind::Row;
    float spacing = 6.f;
    glm::vec2 padding{0.f};    // from the top-left corner
    glm::vec2 cellSize{64.f};  // grid: every child gets this size
    int columns = 1;           // grid: cells per row
    bool centre = true;        // rows and columns: centred across the parent's box

    void Awake() override {
        if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->layout = this;
    }
    void OnDestroy() override {
        if (auto* rt = gameObject()->GetComponent<RectTransform>(); rt && rt->layout == this)
            rt->layout = nullptr;
    }
    void Arrange(const RectTransform& parent, RectTransform* const* kids, size_t n);
};

}  // namespace engine::ui
