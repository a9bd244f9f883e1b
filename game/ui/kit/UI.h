// Interface utilities: whether the pointer is over a widget, and cloning a widget for list rows.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace ZORVAT_UI {

// How a clonable widget is built again: set on the templates of list rows.
class UICloneRecipe : public engine::Component {
  public:
    std::function<engine::GameObject*(engine::GameObject* parent)> build;
};

class UI {
  public:
    // -1 the mouse, 0 the first touch (the mouse acts as touch on desktop).
    static bool IsCursorOnUI(int inputID);
    // A new copy of `source` under its parent, named `name` (the source's name when empty), at
    // the source's anchored position plus `offset`, with its scale. Null for a widget that has no
    // recipe.
    static engine::GameObject* Clone(engine::GameObject* source, const std::string& name,
                                     glm::vec3 offset);
};

}  // namespace ZORVAT_UI
