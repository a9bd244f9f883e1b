// The display settings of the store beyond the interface scale: fullscreen, the window's size
// and position (kept across runs), and the colour-blind marks.
#pragma once
#include <functional>

namespace ZORVAT_UI {

struct DisplaySettings {
    static constexpr const char* kFullscreen = "fullscreen";  // int 1 fullscreen, else windowed
    static constexpr const char* kWindowW = "windowW";
    static constexpr const char* kWindowH = "windowH";
    static constexpr const char* kWindowX = "windowX";
    static constexpr const char* kWindowY = "windowY";
    static constexpr const char* kColourBlind = "colorBlindMarks";  // int 1 on, else off

    static bool Fullscreen();
    // Stores the choice and applies it to the window when the program has one.
    static void SetFullscreen(bool on);
    static bool ColourBlindMarks();
    static void SetColourBlindMarks(bool on);
    // Read at each frame by what draws element colours; kept in memory (the store is asked
    // once per scene).
    static inline bool colourBlindMarks = false;
    static void Load();

    // Set by the window: switches it to fullscreen or back.
    static inline std::function<void(bool)> applyFullscreen;
};

}  // namespace ZORVAT_UI
