// Pointer (mouse or touch), keys and the back key, read from SDL events only, so events pushed
// by tests behave like real ones.
#pragma once
#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>

namespace engine {

class Input {
  public:
    static void BeginFrame();  // clears this frame's down/up edges
    static void HandleEvent(const SDL_Event& e);
    static void PumpSdlEvents();  // polls the SDL queue into HandleEvent; sets quitRequested
    static void Reset();

    static bool GetPointerDown(int button = 0);  // pressed this frame (0 left, 1 right, 2 middle)
    static bool GetPointerUp(int button = 0);
    static bool GetPointer(int button = 0);  // held
    static glm::vec2 pointerPosition() { return pointer_; }
    static float wheelDelta() { return wheel_; }

    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetKey(SDL_Keycode key);
    static bool GetBackKeyDown() { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }
    // How often the key went down this frame, key repeats of a held key included (text editing).
    static int GetKeyTyped(SDL_Keycode key);
    static bool CtrlHeld();

    // Text typed this frame (UTF-8), while text input is on.
    static const std::string& typedText() { return typed_; }
    // Text input on or off: SDL sends text events (and shows the on-screen keyboard on
    // phones) only while it is on.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputOn() { return textInputOn_; }

    static inline bool quitRequested = false;
    static inline bool backgroundRequested = false;  // the app is going to the background

  private:
    static inline bool held_[3] = {false, false, false};
    static inline bool down_[3] = {false, false, false};
    static inline bool up_[3] = {false, false, false};
    static inline glm::vec2 pointer_{0.f};
    static inline float wheel_ = 0.f;
    static inline std::set<SDL_Keycode> keysHeld_, keysDown_, keysUp_;
    static inline std::map<SDL_Keycode, int> keysTyped_;
    static inline std::string typed_;
    static inline bool textInputOn_ = false;
};

}  // namespace engine
