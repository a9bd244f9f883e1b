// One cell of a tower grid (the match's encyclopaedia, the extras gallery): the tower's icon,
// a block mark and the catalogue number it shows.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/types/SceneSingleton.h"

namespace engine::ui {
class Image;
}

namespace ZORVAT_UI {

class TowerIcon : public engine::Component, public Zorvat::SceneSingleton<TowerIcon> {
  public:
    engine::ui::Image* Icon = nullptr;   // the child "Image"
    engine::Color IconColor{};           // the colour last given to Icon
    engine::ui::Image* Block = nullptr;  // the child "Block"
    int Number = 0;
    // `instance`: the cell created last.

    void Awake() override;
    void OnDestroy() override;
    void SetBuildable();
    void SetUnbuildable();
    void SetAlpha(float alpha);

    // A cell with its children under `parent`, for catalogue number `number`.
    static TowerIcon* Create(engine::GameObject* parent, int number, float size);
};

}  // namespace ZORVAT_UI
