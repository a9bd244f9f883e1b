// The window back end: an SDL_Renderer (accelerated, software when that fails, vsync unless
// turned off), text through SDL_ttf with DejaVu Sans, PNG screenshots through SDL_image.
// Triangles wait until the texture changes or something else is drawn, so a run of shapes with
// one texture goes out as one geometry call: SDL draws a call's triangles in order, so the
// picture is the same as call by call.
#pragma once
#include <SDL2/SDL_render.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/GlLayerBlit.h"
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
    // Windows made from now on draw each frame off-screen first and then copy it to the window,
    // so the last frame can be saved at any time (screenshots, tests). Without it they draw
    // straight into the window: one full-screen copy less per frame, and no screenshots.
    static inline bool keepFrames = true;
    // At most this many threads for a software OpenGL's rasteriser (see Create).
    static constexpr unsigned kSoftwareThreads = 4;
    // Triangles go to SDL in runs of at most this many vertices, each handed over (HandOver):
    // SDL's queue and the driver's copy of them then hold one run, not a whole map's forest.
    static constexpr size_t kPartVertices = 3 * 2048;
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    using Renderer::DrawLayered;
    using Renderer::DrawTriangles;
    void DrawTriangles(const Vertex* v, size_t count, TextureId tex = 0) override;
    void DrawLayered(int layer, const Vertex* v, size_t count, TextureId tex = 0) override;
    void EndLayers() override;
    void FillRect(glm::vec2 topLeft, glm::vec2 size, Color c) override;
    void DrawText(const std::string& text, glm::vec2 pos, float size, Color c,
                  TextAlign align = TextAlign::Left) override;
    glm::vec2 MeasureText(const std::string& text, float size) override;
    void DrawTextLayered(int layer, const std::string& text, glm::vec2 pos, float size, Color c,
                         TextAlign align = TextAlign::Left) override;
    TextureId CreateTexture(int w, int h, const uint32_t* rgba) override;
    void DestroyTexture(TextureId tex) override;
    glm::vec4 VisibleBounds(TextureId tex) const override;
    TextureId Spot() const override { return spot_; }
    bool SaveScreenshot(const std::string& path) override;
    void SaveNextFrame(const std::string& path, std::function<void(bool)> done) override;
    bool BeginKeptLayer(uint64_t key) override;
    void EndKeptLayer() override;

    SDL_Window* window() const { return window_; }
    const std::string& driverName() const { return driver_; }
    bool vsync() const { return vsync_; }  // presenting waits for the display's refresh
    // Geometry calls sent to SDL in the last finished frame.
    int drawCalls() const override { return lastCalls_; }

  private:
    SdlRenderer() = default;
    void EnsureFrameTarget();
    void Flush();  // sends the waiting triangles
    // Lets the OpenGL driver start drawing what it was given so far (see handOver_).
    void HandOver();
    void CopyLayer();  // the kept layer over the whole frame
    SDL_Texture* Find(TextureId tex, bool* known) const;
    // Copies `count` vertices (the engine's or SDL's, laid out alike) to the end of `to`.
    void Append(std::vector<SDL_Vertex>& to, const void* v, size_t count);
    // Waits them to be drawn with `t`, sent in runs of kPartVertices.
    void Queue(SDL_Texture* t, const void* v, size_t count);
    std::vector<SDL_Vertex>& LayerOf(int layer, SDL_Texture* t);
    void ClearIfDue();  // the frame's clear, left until something is drawn
    bool WritePng(const std::string& path, int w, int h);  // the current target's pixels

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // off-screen target of the current frame (kept frames)
    // Saves asked for the next frame: written at its end, before it is presented.
    std::vector<std::pair<std::string, std::function<void(bool)>>> saveNext_;
    bool keepFrames_ = true;
    // A frame whose first drawing is the kept layer needs no clear: the layer covers it all.
    bool clearDue_ = false;
    int frameW_ = 0, frameH_ = 0;
    // The kept layer: a target of the frame's size, cleared to the frame's colour, so that
    // copying it over the cleared frame gives the same pixels as drawing its shapes there.
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    uint64_t layerKey_ = 0;
    bool layerKept_ = false;
    bool inLayer_ = false;
    // Copies the layer straight into the window through OpenGL; null where it cannot.
    std::unique_ptr<GlLayerBlit> layerBlit_;
    bool blitTried_ = false;  // the blit was set up, or found missing, for this layer
    SDL_Color clear_{0, 0, 0, 255};
    int width_ = 0, height_ = 0;
    bool framed_ = false;  // a frame has been drawn since the window opened
    std::string driver_;
    bool vsync_ = false;
    std::map<TextureId, SDL_Texture*> textures_;
    std::map<TextureId, glm::vec4> bounds_;  // VisibleBounds of each texture
    TextureId nextTexture_ = 1;
    TextureId spot_ = 0;               // see Renderer::Spot
    std::vector<SDL_Vertex> pending_;  // triangles not sent yet, all of `pendingTex_`
    SDL_Texture* pendingTex_ = nullptr;
    int calls_ = 0, lastCalls_ = 0;
    // OpenGL's glFlush, where the renderer draws through OpenGL. A threaded software rasteriser
    // starts on a frame only when it is flushed: handing over the kept layer and every few
    // thousand vertices lets its threads draw while the rest of the frame is still being made.
    void (*handOver_)() = nullptr;
    size_t sinceHandOver_ = 0;  // vertices sent since the last hand-over
    // The layers of the current run: per layer, the triangles of each texture in first use order.
    struct LayerPart {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
    };
    std::vector<std::vector<LayerPart>> layers_;
    bool layered_ = false;  // the run holds triangles
    std::unique_ptr<SdlTextCache> text_;
};

}  // namespace engine
