// Text measurement in pixels with the same font the window draws with (DejaVu Sans through
// SDL_ttf), so layouts and their tests agree headless and on screen. Without the font it falls
// back to the current renderer's estimate.
#pragma once
#include <glm/glm.hpp>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class FontMetrics {
  public:
    // Width and line height of one line of `text` at `pixelSize`.
    static glm::vec2 Measure(const std::string& text, int pixelSize);
    static float LineHeight(int pixelSize);
    static bool HasFont();
    // The open font of `pixelSize`, null without one. The window's text cache draws with these
    // too, so that each size is read and shaped once; they stay open until Shutdown.
    static TTF_Font* Font(int pixelSize);
    // Closes the fonts (tests, exit).
    static void Shutdown();
};

}  // namespace engine::ui
