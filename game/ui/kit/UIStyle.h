// The look of the match interface in one place: colours, sizes and the builders of its standard
// widgets (panels, labels, and buttons with the children the button wrapper looks for).
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/UiSprite.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

struct UIStyle {
    static constexpr engine::Color kPanel{16, 20, 28, 225};
    static constexpr engine::Color kPanelLight{34, 40, 54, 235};
    // Windows and pop-ups over other panels are opaque, so no text or picture shows through.
    static constexpr engine::Color kModal{34, 40, 54, 255};
    static constexpr engine::Color kButton{52, 62, 84};
    static constexpr engine::Color kAccent{250, 205, 70};
    static constexpr engine::Color kText{245, 245, 240};
    static constexpr engine::Color kDim{170, 175, 185};
    static constexpr engine::Color kGood{90, 230, 110};
    static constexpr engine::Color kBad{240, 80, 80};

    // A widget with a rounded background, pinned at `anchor` (also its pivot).
    static engine::GameObject* Panel(const std::string& name, engine::GameObject* parent,
                                     glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                     engine::Color color = kPanel);
    // A label placed at `pos` with `size` inside its parent, anchored top-left.
    static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent,
                                   glm::vec2 pos, glm::vec2 size, const std::string& text,
                                   float fontSize, engine::Color color = kText);
    // A button with children "Image" (icon), "Text", "TextAlt" (when `alt`), "Highlight",
    // "HoverHighlight" and "DisableHighlight", as the button wrapper expects.
    static engine::GameObject* Button(const std::string& name, engine::GameObject* parent,
                                      glm::vec2 size, const std::string& text,
                                      engine::ui::SpritePtr icon, const std::string& tooltip,
                                      bool alt = false, engine::Color color = kButton);
    // A button placed in its parent (top-left anchored).
    static engine::GameObject* ButtonAt(const std::string& name, engine::GameObject* parent,
                                        glm::vec2 pos, glm::vec2 size, const std::string& text,
                                        engine::ui::SpritePtr icon, const std::string& tooltip);
};

}  // namespace ZORVAT_UI
