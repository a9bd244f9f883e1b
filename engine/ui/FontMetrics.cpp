#include "engine/ui/FontMetrics.h"

#include <SDL2/SDL_ttf.h>

#include <map>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlTextCache.h"

namespace engine::ui {
namespace {
struct Fonts {
    bool tried = false;
    std::string file;
    std::map<int, TTF_Font*> bySize;
    ~Fonts() { Close(); }
    // Fonts are only valid while the library is up: after TTF_Quit they are dropped unclosed.
    void Close() {
        if (TTF_WasInit())
            for (auto& [s, f] : bySize) TTF_CloseFont(f);
        bySize.clear();
        tried = false;
    }
};
Fonts& State() {
    static Fonts f;
    return f;
}

TTF_Font* FontFor(int pixelSize) {
    Fonts& s = State();
    if (!s.tried) {
        s.tried = true;
        if (TTF_WasInit() || TTF_Init() == 0) s.file = SdlTextCache::FindFontFile();
    }
    if (s.file.empty()) return nullptr;
    if (auto it = s.bySize.find(pixelSize); it != s.bySize.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(s.file.c_str(), pixelSize);
    if (!f) {
        s.file.clear();
        return nullptr;
    }
    s.bySize[pixelSize] = f;
    return f;
}
}  // namespace

glm::vec2 FontMetrics::Measure(const std::string& text, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* f = FontFor(pixelSize);
    if (!f) return Renderer::current().MeasureText(text, static_cast<float>(pixelSize));
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(f))};
}

float FontMetrics::LineHeight(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* f = FontFor(pixelSize);
    if (!f) return Renderer::current().MeasureText("Ag", static_cast<float>(pixelSize)).y;
    return static_cast<float>(TTF_FontLineSkip(f));
}

bool FontMetrics::HasFont() {
    return FontFor(12) != nullptr;
}

void FontMetrics::Shutdown() {
    State().Close();
}

}  // namespace engine::ui
