// The window back end: an SDL_Renderer (accelerated, software when that fails, vsync unless
// turned off), text
// through SDL_ttf with DejaVu Sans, PNG screenshots through SDL_image. Every frame is drawn
// into an off-screen target first, so the last frame can be saved at any time.
#pragma once
#include <SDL2/SDL_render.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlTextCache.h"

namespace engine {

class SdlRenderer : public Renderer {
  public:
    // Needs SDL video initialised. Returns null (with `error` filled) when no window can be made.
    static std::unique_ptr<SdlRenderer> Create(const std::string& title, int w, int h,
                                               std::string* error);
    // Windows made from now on wait for the display's refresh to present (on by default; off
    // for measurements, --no-vsync).
    static inline bool useVsync = true;
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void DrawTriangles(const Vertex* v, size_t count, TextureId tex = 0) override;
    void FillRect(glm::vec2 topLeft, glm::vec2 size, Color c) override;
    void DrawText(const std::string& text, glm::vec2 pos, float size, Color c,
                  TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureText(const std::string& text, float size) override;
    TextureId CreateTexture(int w, int h, const uint32_t* rgba) override;
    void DestroyTexture(TextureId tex) override;
    bool SaveScreenshot(const std::string& path) override;
    bool BeginKeptLayer(uint64_t key) override;
    void EndKeptLayer() override;

    SDL_Window* window() const { return window_; }
    const std::string& driverName() const { return driver_; }
    bool vsync() const { return vsync_; }  // presenting waits for the display's refresh

  private:
    SdlRenderer() = default;
    void EnsureFrameTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // off-screen target of the current frame
    int frameW_ = 0, frameH_ = 0;
    // The kept layer: a target of the frame's size, cleared to the frame's colour, so that
    // copying it over the cleared frame gives the same pixels as drawing its shapes there.
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    uint64_t layerKey_ = 0;
    bool layerKept_ = false;
    bool inLayer_ = false;
    SDL_Color clear_{0, 0, 0, 255};
    int width_ = 0, height_ = 0;
    bool framed_ = false;  // a frame has been drawn since the window opened
    std::string driver_;
    bool vsync_ = false;
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
    std::vector<SDL_Vertex> scratch_;  // reused between calls
    std::unique_ptr<SdlTextCache> text_;
};

}  // namespace engine
