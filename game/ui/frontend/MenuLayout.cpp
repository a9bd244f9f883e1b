/*
 * Makes the parts the menu screens share, from the scaled canvas and its backdrop to panels,
 * titles, buttons and map pictures. The sizes used here are canvas units of the 1280 by 720
 * reference, which CreateCanvas sets up. The only state kept is the cache of map pictures.
 */
#include "game/ui/frontend/MenuLayout.h"

#include <array>
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/map/MapData.h"
#include "game/ui/art/MenuArt.h"
#include "game/ui/kit/InterfaceScale.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

engine::GameObject* MenuLayout::CreateCanvas(const std::string& name) {
    engine::GameObject* canvas = engine::ui::CreateWidget(name, nullptr);
    auto* c = canvas->AddComponent<engine::ui::Canvas>();
    c->scaler.scaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // On a 1920 by 1080 screen one canvas unit is 1.5 pixels, before the player's interface scale.
    c->scaler.referenceResolution = {1280.f, 720.f};
    canvas->AddComponent<InterfaceScale>();
    return canvas;
}

engine::GameObject* MenuLayout::ContentPanel(const std::string& name, engine::GameObject* canvas) {
    // From 150 down, a height of 520 ends at 670, which leaves 50 units free at the bottom.
    engine::GameObject* p = UIStyle::Panel(name, canvas, {0.5f, 0.f}, {0.f, kContentTop},
                                           kContentSize, UIStyle::kPanel);
    return p;
}

engine::ui::Text* MenuLayout::Title(engine::GameObject* panel, const std::string& text,
                                    float width) {
    engine::ui::Text* t =
        UIStyle::Label("Title", panel, {20.f, 14.f}, {width - 40.f, 44.f}, text, 30.f);
    t->hAlign = engine::ui::HAlign::Center;
    t->color = UIStyle::kAccent;
    return t;
}

UIButton MenuLayout::Button(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                            glm::vec2 size, const std::string& text, const std::string& tooltip,
                            bool alt) {
    engine::GameObject* g = UIStyle::Button(name, parent, size, text, nullptr, tooltip, alt);
    // The kit's button takes a size but no position, so it is placed here.
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, size);
    return UIButton(g);
}

engine::ui::SpritePtr MenuLayout::MapPreview(int mapIndex) {
    // Must precede the cast and the array access below.
    if (mapIndex < 0 || mapIndex >= Zorvat::kMapCount) return nullptr;
    // The optional tells "not tried yet" from "tried without result": a map that fails to load
    // stores a null sprite, so its file is not read again on each call.
    static std::array<std::optional<engine::ui::SpritePtr>, Zorvat::kMapCount> made;
    std::optional<engine::ui::SpritePtr>& slot = made[static_cast<size_t>(mapIndex)];
    if (!slot) {
        const std::string file = Zorvat::MapFileName(mapIndex);
        auto map = Zorvat::MapData::Load(file, nullptr);
        slot = map ? MenuArt::MapPreview(file, *map) : nullptr;
    }
    return *slot;
}

void MenuLayout::Backdrop(engine::GameObject* canvas) {
    engine::GameObject* bg = engine::ui::CreateWidget("Backdrop", canvas);
    RectOf(bg)->Stretch();
    auto* img = bg->AddComponent<engine::ui::Image>();
    img->color = kBackdrop;
    img->raycastTarget = false;
    // A child of the flat colour, so it is drawn over it; the colour shows wherever the art does
    // not cover.
    engine::GameObject* art = engine::ui::CreateWidget("BackdropArt", bg);
    RectOf(art)->Stretch();
    auto* a = art->AddComponent<engine::ui::Image>();
    a->sprite = MenuArt::Backdrop();
    // Lets the art fill a screen of any shape instead of leaving bare edges.
    a->preserveAspect = false;
    a->raycastTarget = false;
}

}  // namespace ZORVAT_UI
