// The desktop keys of a match: one table, each key pressing the panel button it stands for, so
// a key does exactly what a tap does (the buttons' tooltips name them). Escape is the back key
// (UIInput).
#pragma once
#include <SDL2/SDL_keycode.h>

#include <vector>

#include "engine/core/Component.h"

namespace ZORVAT_UI {

struct Hotkey {
    enum class Shift { No, Yes, Any };
    SDL_Keycode key;
    Shift shift;
    const char* does;    // what the key does, as a help line says it
    bool whilePlaying;   // only while the match plays (not paused, not over)
    bool alone;          // the only key taken on its frame (the panels it opens take over)
    void (*press)(int);  // the panel button it presses, given `arg`
    int arg;
};

class UIHotkeys : public engine::Component {
  public:
    // Every key, in the order they are read each frame.
    static const std::vector<Hotkey>& Keys();
    void Update() override;
};

}  // namespace ZORVAT_UI
