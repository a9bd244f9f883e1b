/*
 * Keeps one open font per pixel size and answers measurements from it. The font file is looked up
 * once, on the first request, and a size is opened when first asked for. If either step fails, the
 * measuring calls use the current renderer's estimate. Shutdown drops the fonts and allows a new
 * lookup.
 */
#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <map>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlExtraLibraries.h"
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
        if (const TtfLibrary* ttf = TtfLibrary::IfOpen(); ttf && ttf->WasInit())
            for (auto& [s, f] : bySize) ttf->CloseFont(f);
        bySize.clear();
        tried = false;
    }
};
Fonts& State() {
    static Fonts f;
    return f;
}

TTF_Font* FontFor(int pixelSize, const TtfLibrary** ttf) {
    Fonts& s = State();
    if (!s.tried) {
        // Set before the lookup, so a failed search is not repeated on each measurement.
        s.tried = true;
        if (TtfLibrary::Get(nullptr)) s.file = SdlTextCache::FindFontFile();
    }
    if (s.file.empty()) return nullptr;
    *ttf = TtfLibrary::IfOpen();
    if (auto it = s.bySize.find(pixelSize); it != s.bySize.end()) return it->second;
    TTF_Font* f = (*ttf)->OpenFont(s.file.c_str(), pixelSize);
    if (!f) {
        // One size that fails to open gives up the font for all sizes, even those already open,
        // because the empty name is tested before the map.
        s.file.clear();
        return nullptr;
    }
    s.bySize[pixelSize] = f;
    return f;
}
}  // namespace

glm::vec2 FontMetrics::Measure(const std::string& text, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const TtfLibrary* ttf = nullptr;
    TTF_Font* f = FontFor(pixelSize, &ttf);
    if (!f) return Renderer::current().MeasureText(text, static_cast<float>(pixelSize));
    int w = 0, h = 0;
    // Empty or unmeasurable text gets zero width but keeps the font's height, so an empty line
    // still takes up room.
    if (text.empty() || ttf->SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    return {static_cast<float>(w), static_cast<float>(ttf->FontHeight(f))};
}

float FontMetrics::LineHeight(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const TtfLibrary* ttf = nullptr;
    TTF_Font* f = FontFor(pixelSize, &ttf);
    if (!f) return Renderer::current().MeasureText("Ag", static_cast<float>(pixelSize)).y;
    return static_cast<float>(ttf->FontLineSkip(f));
}

TTF_Font* FontMetrics::Font(int pixelSize) {
    const TtfLibrary* ttf = nullptr;
    return FontFor(std::max(pixelSize, 1), &ttf);
}

bool FontMetrics::HasFont() {
    const TtfLibrary* ttf = nullptr;
    // The size is only a probe; a font opened here stays in the map.
    return FontFor(12, &ttf) != nullptr;
}

void FontMetrics::Shutdown() {
    State().Close();
}

}  // namespace engine::ui
