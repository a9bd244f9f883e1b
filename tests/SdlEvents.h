// SDL events as the window would deliver them, for tests that feed input through the engine.
#pragma once
#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>

namespace TestEvents {

inline SDL_Event Button(Uint32 type, glm::vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    return e;
}

inline SDL_Event Motion(glm::vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    return e;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

inline SDL_Event Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

}  // namespace TestEvents
