/*
 * Turns SDL events into per-frame input state held in static members. BeginFrame has to run before
 * a frame's events are pumped: it drops the edges, typed keys, text and wheel movement, while held
 * state and the pointer position carry over. HandleEvent then folds each event into that state,
 * and the getters read it without asking SDL.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {
// Right is slot 1 and middle slot 2, the reverse of SDL's own order. Other buttons give -1, which
// HandleEvent drops before it indexes the arrays.
int ButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void Input::BeginFrame() {
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    keysDown_.clear();
    keysUp_.clear();
    keysTyped_.clear();
    typed_.clear();
    wheel_ = 0.f;
}

// Also forgets what BeginFrame leaves alone, such as held keys and the quit and background
// requests.
void Input::Reset() {
    BeginFrame();
    for (bool& h : held_) h = false;
    keysHeld_.clear();
    quitRequested = backgroundRequested = false;
    pointer_ = glm::vec2(0.f);
    StopTextInput();
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            int i = ButtonIndex(e.button.button);
            if (i < 0) break;
            pointer_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            // Edges are kept apart from held_, so a press and release within one frame leave both
            // edges set and held_ false.
            if (pressed)
                down_[i] = true;
            else
                up_[i] = true;
            held_[i] = pressed;
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(e.wheel.y);
            break;
        case SDL_KEYDOWN:
            // A press followed by three repeats in one frame is a single down edge but a typed
            // count of 4.
            if (!e.key.repeat) keysDown_.insert(e.key.keysym.sym);
            ++keysTyped_[e.key.keysym.sym];
            keysHeld_.insert(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            keysUp_.insert(e.key.keysym.sym);
            keysHeld_.erase(e.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            if (textInputOn_) typed_ += e.text.text;
            break;
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            backgroundRequested = true;
            break;
        default:
            break;
    }
}

void Input::PumpSdlEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

bool Input::GetPointerDown(int b) {
    // A button outside 0 to 2 reads as not pressed.
    return b >= 0 && b < 3 && down_[b];
}
bool Input::GetPointerUp(int b) {
    return b >= 0 && b < 3 && up_[b];
}
bool Input::GetPointer(int b) {
    return b >= 0 && b < 3 && held_[b];
}
bool Input::GetKeyDown(SDL_Keycode k) {
    return keysDown_.count(k) > 0;
}
bool Input::GetKeyUp(SDL_Keycode k) {
    return keysUp_.count(k) > 0;
}
bool Input::GetKey(SDL_Keycode k) {
    return keysHeld_.count(k) > 0;
}
int Input::GetKeyTyped(SDL_Keycode k) {
    auto it = keysTyped_.find(k);
    return it == keysTyped_.end() ? 0 : it->second;
}
bool Input::CtrlHeld() {
    return GetKey(SDLK_LCTRL) || GetKey(SDLK_RCTRL);
}

void Input::StartTextInput() {
    textInputOn_ = true;
    // SDL's text input needs the video subsystem. The flag is set regardless, so pushed text
    // events are taken without it too.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (textInputOn_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    textInputOn_ = false;
}

}  // namespace engine
