/*
 * Builds the cells of a tower grid and controls their tint and block mark. Create makes the button
 * and its children first and adds the component last, so that Awake can find "Image" and "Block"
 * by name. The setters skip a child that was not found.
 */
#include "game/ui/book/TowerIcon.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

void TowerIcon::Awake() {
    RegisterInstance();
    if (engine::GameObject* g = engine::ui::Find(gameObject(), "Image"))
        Icon = g->GetComponent<engine::ui::Image>();
    if (engine::GameObject* g = engine::ui::Find(gameObject(), "Block"))
        Block = g->GetComponent<engine::ui::Image>();
}

void TowerIcon::OnDestroy() {
    UnregisterInstance();
}

void TowerIcon::SetBuildable() {
    // The block mark stands for a tower that can be built: it is shown here and hidden by
    // SetUnbuildable. A new cell starts with it hidden.
    if (Block) Block->gameObject()->SetActive(true);
}

void TowerIcon::SetUnbuildable() {
    if (Block) Block->gameObject()->SetActive(false);
}

void TowerIcon::SetAlpha(float alpha) {
    // Alpha is expected in 0..1, as the result must fit a byte; 0.5 becomes 128. The colour is
    // kept even without an Icon, because the detail card copies it.
    IconColor = engine::Color{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.f))};
    if (Icon) Icon->color = IconColor;
}

TowerIcon* TowerIcon::Create(engine::GameObject* parent, int number, float size) {
    engine::GameObject* g =
        UIStyle::Button("Tower" + std::to_string(number), parent, {size, size}, "", nullptr, "");
    engine::GameObject* img = engine::ui::Find(g, "Image");
    RectOf(img)->Stretch({4.f, 4.f}, {4.f, 4.f});
    img->SetActive(true);
    // Painted when the cell first shows: a grid's panel may never be opened.
    img->GetComponent<engine::ui::Image>()->makeSprite = [number] {
        return UIIconArt::Tower(number);
    };
    engine::GameObject* block = engine::ui::CreatePanel("Block", g, UIStyle::kAccent, 4.f);
    RectOf(block)->SetAnchor({1.f, 0.f}, {-3.f, 3.f}, {8.f, 8.f});
    // The mark lies over the button and must not catch the pointer in its place.
    block->GetComponent<engine::ui::Image>()->raycastTarget = false;
    block->SetActive(false);
    auto* cell = g->AddComponent<TowerIcon>();
    cell->Number = number;
    cell->SetAlpha(1.f);
    return cell;
}

}  // namespace ZORVAT_UI
