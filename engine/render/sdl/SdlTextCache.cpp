/*
 * Renders a line of text into a texture once per pixel size and hands the same texture back for
 * later draws. On a miss, Get takes a font from ui::FontMetrics, renders the line and stores it.
 * Measure uses the same fonts but stores nothing.
 */
#include "engine/render/sdl/SdlTextCache.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/sdl/SdlExtraLibraries.h"
#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {
constexpr size_t kMaxLines = 512;
}

SdlTextCache::SdlTextCache(SDL_Renderer* r) : renderer_(r) {
    std::string error;
    ttf_ = TtfLibrary::Get(&error);
    if (!ttf_) {
        Log::Warning("text: " + error);
        // Font stays quiet after this. With fontFile_ left empty it returns null, so Get and
        // Measure leave before they reach the null ttf_.
        warned_ = true;
        return;
    }
    fontFile_ = FindFontFile();
}

SdlTextCache::~SdlTextCache() {
    // ~SdlRenderer empties beforeClear first, so this Clear draws nothing.
    Clear();
}

std::string SdlTextCache::FindFontFile() {
    if (const char* env = std::getenv("ZORVAT_FONT"); env && std::filesystem::exists(env))
        return env;
    static const char* const kPaths[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/DejaVuSans.ttf",
        "/Library/Fonts/DejaVuSans.ttf",
    };
    for (const char* p : kPaths)
        if (std::filesystem::exists(p)) return p;
    return {};
}

TTF_Font* SdlTextCache::Font(int pixelSize) {
    // The fonts text is measured with: one open font of each size for both.
    TTF_Font* font = fontFile_.empty() ? nullptr : ui::FontMetrics::Font(pixelSize);
    if (!font) {
        if (!warned_)
            Log::Warning(fontFile_.empty()
                             ? std::string("text: no DejaVu Sans font found")
                             : "text: cannot open " + fontFile_ + ": " + SDL_GetError());
        warned_ = true;
        return nullptr;
    }
    return font;
}

SdlTextCache::Line SdlTextCache::Get(const std::string& text, int pixelSize) {
    if (text.empty()) return {};
    const auto key = std::make_pair(pixelSize, text);
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    // With 512 lines stored, the next new one drops them all, so a returned texture is good only
    // until a later miss. Clearing before the new texture is made keeps that one alive.
    if (lines_.size() >= kMaxLines) Clear();
    Line line;
    // Rendered white so that the tint multiplied in at drawing gives the colour, which therefore
    // needs no place in the key.
    if (SDL_Surface* s =
            ttf_->RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        line.w = s->w;
        line.h = s->h;
        SDL_FreeSurface(s);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed rendering is stored too, with a null texture, and is not tried again until the next
    // Clear.
    lines_[key] = line;
    return line;
}

glm::vec2 SdlTextCache::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return {0.f, 0.f};
    int w = 0, h = 0;
    // Empty text measures 0 wide and one font height tall.
    if (text.empty() || ttf_->SizeUTF8(font, text.c_str(), &w, &h) != 0) h = ttf_->FontHeight(font);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlTextCache::Clear() {
    if (beforeClear) beforeClear();
    for (auto& [key, line] : lines_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    lines_.clear();
}

}  // namespace engine
