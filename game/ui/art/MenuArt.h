// The menu screens' pictures, drawn by code as the match interface's icons are: the backdrop,
// map previews from the real map data, achievement medals and the difficulty stars.
#pragma once
#include <string>

#include "engine/ui/UiSprite.h"

namespace Zorvat {
struct MapData;
}

namespace ZORVAT_UI {

class MenuArt {
  public:
    static engine::ui::SpritePtr Backdrop();
    // A map seen from above: ground, lakes, the path and the build platforms (kept by `key`).
    static engine::ui::SpritePtr MapPreview(const std::string& key, const Zorvat::MapData& map);
    // The medal of achievement `number` (0..29).
    static engine::ui::SpritePtr Achievement(int number);
    static engine::ui::SpritePtr Star();
    // A small mark for the modifier buttons: "rush", "chaos", "random", "god".
    static engine::ui::SpritePtr Modifier(const char* name);
};

}  // namespace ZORVAT_UI
