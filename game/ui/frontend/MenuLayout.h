// The layout shared by the menu screens: the content panel under the tab row, titles, and the
// standard buttons of the interface kit placed in it.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/UiSprite.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UIButton;

struct MenuLayout {
    static constexpr glm::vec2 kContentSize{960.f, 520.f};
    static constexpr float kContentTop = 150.f;  // canvas units from the top
    static constexpr engine::Color kBackdrop{14, 22, 30};

    // A canvas filling the screen, scaled from 1280x720, with the interface-scale setting.
    static engine::GameObject* CreateCanvas(const std::string& name);
    // The content panel of a menu screen, centred under the tab row; hidden by its panel.
    static engine::GameObject* ContentPanel(const std::string& name, engine::GameObject* canvas);
    // A centred title across the top of a panel.
    static engine::ui::Text* Title(engine::GameObject* panel, const std::string& text,
                                   float width = kContentSize.x);
    // A button of the kit (children Text, TextAlt, Highlight, ...) at `pos` in `parent`.
    static UIButton Button(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                           glm::vec2 size, const std::string& text, const std::string& tooltip,
                           bool alt = false);
    // The preview of a map by index, drawn from its map file the first time a screen shows it,
    // then kept; none for a map that does not load or an index out of range.
    static engine::ui::SpritePtr MapPreview(int mapIndex);
    // The backdrop of the menu scenes: the five maps' colours in soft bands, drawn by code.
    static void Backdrop(engine::GameObject* canvas);
};

}  // namespace ZORVAT_UI
