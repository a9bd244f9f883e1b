// Rendered text lines kept as textures: the measuring fonts of each pixel size (FontMetrics),
// lines drawn white and tinted at draw time, the cache emptied when it grows large. No font on the
// system: text is not drawn.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TtfLibrary;

class SdlTextCache {
  public:
    explicit SdlTextCache(SDL_Renderer* r);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line or without a font
        int w = 0, h = 0;
    };
    Line Get(const std::string& text, int pixelSize);
    glm::vec2 Measure(const std::string& text, int pixelSize);

    // Called before the cache destroys its textures, to draw what still uses them.
    std::function<void()> beforeClear;

    // The first DejaVu Sans found in the usual places, or empty.
    static std::string FindFontFile();

  private:
    TTF_Font* Font(int pixelSize);
    void Clear();

    SDL_Renderer* renderer_;
    const TtfLibrary* ttf_ = nullptr;  // null when the font library cannot be opened
    std::string fontFile_;
    bool warned_ = false;
    std::map<std::pair<int, std::string>, Line> lines_;
};

}  // namespace engine
