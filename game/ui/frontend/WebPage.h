// Opens the game's web page (a build setting) in the player's browser.
#pragma once
#include <functional>
#include <string>

namespace ZORVAT_UI {

struct WebPage {
    // Replaced by tests; by default SDL_OpenURL. Returns whether the browser was asked.
    static inline std::function<bool(const std::string&)> opener;
    static bool Open();
};

}  // namespace ZORVAT_UI
