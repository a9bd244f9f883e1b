/*
 * Builds the frame of a modal menu: a translucent black backdrop filling the canvas, with the
 * window as its child.
 */
#include "game/ui/kit/UIMenuBuild.h"

#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

// `window` is written without a check, so it must not be null.
engine::GameObject* CreateModal(engine::GameObject* canvas, const std::string& name,
                                glm::vec2 windowSize, engine::GameObject** window) {
    engine::GameObject* root =
        engine::ui::CreatePanel(name, canvas, engine::Color{0, 0, 0, 140}, 0.f);
    engine::ui::RectOf(root)->Stretch();
    *window = UIStyle::Panel(name + "Window", root, {0.5f, 0.5f}, {0.f, 0.f}, windowSize,
                             UIStyle::kModal);
    return root;
}

}  // namespace ZORVAT_UI
