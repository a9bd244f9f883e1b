// The interface's icons, drawn by code in the map's colours: the six elements and the
// all-elements mark, creep types (the creeps' own pictures), creep abilities, towers and the
// HUD's small symbols.
#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/UiSprite.h"

namespace ZORVAT_UI {

class UIIconArt {
  public:
    static constexpr int kSize = 64;

    // Element by _BaseElement 0..5; 6 is all six together.
    static engine::ui::SpritePtr Element(int element);
    // Creep type by wave type index 0 (Composite) .. 6.
    static engine::ui::SpritePtr CreepType(int typeIndex);
    // Creep ability by _ZorCreepSpecial value 1..10; none for 0 or anything else.
    static engine::ui::SpritePtr Ability(int ability);
    // Tower by catalogue Number.
    static engine::ui::SpritePtr Tower(int number);
    // HUD symbols: "life", "gold", "mana", "score", "next", "fast", "pause", "waves", "info",
    // "upgrade", "sell", "close", "prev", "nextpage".
    static engine::ui::SpritePtr Symbol(const std::string& name);

    // Element colour by damage type 0 (none) .. 6, as creeps and towers show it.
    static engine::Color ElementColor(int damageType);
};

}  // namespace ZORVAT_UI
