// Shared pieces of the modal menus: a dimmed backdrop over the whole screen that takes every
// click, with a centred window on it.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace ZORVAT_UI {

// The backdrop (returned, stretched over `canvas`) and its window, named `name` + "Window".
engine::GameObject* CreateModal(engine::GameObject* canvas, const std::string& name,
                                glm::vec2 windowSize, engine::GameObject** window);

}  // namespace ZORVAT_UI
