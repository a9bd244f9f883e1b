/*
 * Builds panels, labels and buttons by combining engine widgets with the colours and insets of the
 * match interface. A button is a rounded panel that gets its icon, texts and overlays as named
 * children, then an engine button component wired to the hover overlay. The child names are a
 * contract with UIButton, which finds them by string, so a rename here must be made there too.
 */
#include "game/ui/kit/UIStyle.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

engine::GameObject* UIStyle::Panel(const std::string& name, engine::GameObject* parent,
                                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                   engine::Color color) {
    engine::GameObject* g = engine::ui::CreatePanel(name, parent, color, 8.f);
    RectOf(g)->SetAnchor(anchor, pos, size);
    return g;
}

engine::ui::Text* UIStyle::Label(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                                 glm::vec2 size, const std::string& text, float fontSize,
                                 engine::Color color) {
    engine::ui::Text* t = engine::ui::CreateText(name, parent, text, fontSize, color);
    RectOf(t->gameObject())->SetAnchor({0.f, 0.f}, pos, size);
    return t;
}

engine::GameObject* UIStyle::Button(const std::string& name, engine::GameObject* parent,
                                    glm::vec2 size, const std::string& text,
                                    engine::ui::SpritePtr icon, const std::string& tooltip,
                                    bool alt, engine::Color color) {
    engine::GameObject* g = engine::ui::CreatePanel(name, parent, color, 7.f);
    // Sets only the size; the position is left to the caller or to a layout. ButtonAt is the
    // variant that also anchors it.
    RectOf(g)->sizeDelta = size;
    auto* img = g->GetComponent<engine::ui::Image>();
    img->outline = engine::Color{0, 0, 0, 120};

    engine::GameObject* iconObj = engine::ui::CreateWidget("Image", g);
    auto* iconImg = iconObj->AddComponent<engine::ui::Image>();
    iconImg->sprite = icon;
    // The icon must not catch the pointer, or it would cover part of the button's own image.
    iconImg->raycastTarget = false;
    const bool iconAndText = icon && !text.empty();
    // With both, the icon is a square at the left edge: a 44 high button gets a 32 by 32 icon, 6
    // from the left. Without text the icon fills the button less 6 on each side.
    if (iconAndText)
        RectOf(iconObj)->SetAnchor({0.f, 0.5f}, {6.f, 0.f}, {size.y - 12.f, size.y - 12.f});
    else
        RectOf(iconObj)->Stretch({6.f, 6.f}, {6.f, 6.f});
    iconObj->SetActive(static_cast<bool>(icon));

    engine::ui::Text* t = engine::ui::CreateText("Text", g, text, 17.f, kText);
    t->hAlign = engine::ui::HAlign::Center;
    // Beside an icon the text starts at height minus 2, so 42 for a height of 44, which is 4 past
    // the icon's right edge at 38. With `alt` the bottom 45 percent is kept clear for the second
    // line.
    RectOf(t->gameObject())
        ->Stretch({iconAndText ? size.y - 2.f : 5.f, 3.f}, {5.f, alt ? size.y * 0.45f : 3.f});
    if (alt) {
        engine::ui::Text* a = engine::ui::CreateText("TextAlt", g, "", 13.f, kDim);
        a->hAlign = engine::ui::HAlign::Center;
        RectOf(a->gameObject())->Stretch({5.f, size.y * 0.5f}, {5.f, 2.f});
    }
    std::vector<engine::GameObject*> overlays;
    // Overlays are created after the icon and text and start hidden. A ring reaches 3 units beyond
    // the button on each side and shows only its outline, because its fill is made fully
    // transparent.
    auto overlay = [&](const char* n, engine::Color c, bool ring) {
        engine::GameObject* o = engine::ui::CreatePanel(n, g, c, 7.f);
        overlays.push_back(o);
        RectOf(o)->Stretch(glm::vec2(ring ? -3.f : 0.f), glm::vec2(ring ? -3.f : 0.f));
        auto* oi = o->GetComponent<engine::ui::Image>();
        oi->raycastTarget = false;
        if (ring) {
            oi->color = engine::Color{0, 0, 0, 0};
            oi->outline = c;
        }
        o->SetActive(false);
    };
    // The order of these calls matters: overlays[1] below has to be the hover overlay.
    overlay("Highlight", kAccent, true);
    overlay("HoverHighlight", engine::Color{255, 255, 255, 48}, false);
    overlay("DisableHighlight", engine::Color{10, 10, 14, 150}, false);
    // Hovering lights the button and frames it in white.
    overlays[1]->GetComponent<engine::ui::Image>()->outline = engine::Color{255, 255, 255, 200};
    auto* b = g->AddComponent<engine::ui::Button>();
    b->tooltip = tooltip;
    b->hoverMark = engine::Ref<engine::GameObject>(overlays[1]);
    return g;
}

engine::GameObject* UIStyle::ButtonAt(const std::string& name, engine::GameObject* parent,
                                      glm::vec2 pos, glm::vec2 size, const std::string& text,
                                      engine::ui::SpritePtr icon, const std::string& tooltip) {
    engine::GameObject* g = Button(name, parent, size, text, std::move(icon), tooltip);
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, size);
    return g;
}

}  // namespace ZORVAT_UI
