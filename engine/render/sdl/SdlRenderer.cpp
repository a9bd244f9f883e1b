#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/render/sdl/SdlExtraLibraries.h"
#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {
// Vertices sent between two hand-overs to the OpenGL driver: small enough that its rasteriser
// threads start early, large enough that a frame makes only a few.
constexpr size_t kHandOverVertices = 4096;

SDL_Color ToSdl(Color c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}
// Without a graphics card OpenGL is drawn by Mesa's software rasteriser, which starts one
// thread per core. At 60 frames a second four of them draw a frame about as fast as fifteen,
// and the others only burn processor time (a laptop's battery). The player's own
// LP_NUM_THREADS stays; a graphics card's driver never reads it.
void CapSoftwareRasteriser() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0) return;
    const std::string threads = std::to_string(std::min(cores, SdlRenderer::kSoftwareThreads));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const std::string& title, int w, int h,
                                                 std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, useVsync ? "1" : "0");
    CapSoftwareRasteriser();
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->keepFrames_ = keepFrames;
    // A window larger than the display would open partly out of reach: at most the usable
    // area (the desktop less its panels), centred.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        w = std::min(w, usable.w);
        h = std::min(h, usable.h);
    }
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                  h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!r->window_) return fail("cannot create the window");
    const Uint32 sync = useVsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!r->sdl_) {
        Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() +
                     "), using software");
        r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | sync);
    }
    if (!r->sdl_) return fail("cannot create a renderer");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->sdl_, &info) == 0) {
        r->driver_ = info.name;
        r->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    Log::Info("render: " + r->driver_ + (r->vsync_ ? ", vsync" : ", no vsync"));
    if (r->driver_ == "opengl" || r->driver_ == "opengles2")
        r->handOver_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    SDL_GetRendererOutputSize(r->sdl_, &r->width_, &r->height_);
    r->text_ = std::make_unique<SdlTextCache>(r->sdl_);
    // Small enough that a spot of a few pixels is not sampled from far apart texels.
    constexpr int kSpotSize = 16;
    r->spot_ = r->CreateTexture(kSpotSize, kSpotSize, SpotPixels(kSpotSize).data());
    // Lines waiting in the layers are drawn before the cache lets their textures go.
    r->text_->beforeClear = [p = r.get()] {
        p->EndLayers();
        p->Flush();
    };
    return r;
}

SdlRenderer::~SdlRenderer() {
    if (text_) text_->beforeClear = nullptr;
    text_.reset();
    layerBlit_.reset();
    for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
    if (frame_) SDL_DestroyTexture(frame_);
    if (layer_) SDL_DestroyTexture(layer_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    ui::FontMetrics::Shutdown();  // its fonts die with the library
    if (const TtfLibrary* ttf = TtfLibrary::IfOpen(); ttf && ttf->WasInit()) ttf->Quit();
}

void SdlRenderer::EnsureFrameTarget() {
    if (frame_ && frameW_ == width_ && frameH_ == height_) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (!keepFrames_ || !SDL_RenderTargetSupported(sdl_) || width_ <= 0 || height_ <= 0) return;
    frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width_,
                               height_);
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);  // copied pixel for pixel
    frameW_ = width_;
    frameH_ = height_;
}

void SdlRenderer::BeginFrame(Color clear) {
    EndLayers();
    Flush();
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    EnsureFrameTarget();
    SDL_SetRenderTarget(sdl_, frame_);
    clear_ = SDL_Color{clear.r, clear.g, clear.b, 255};
    clearDue_ = true;
}

void SdlRenderer::ClearIfDue() {
    if (!clearDue_) return;
    clearDue_ = false;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::BeginKeptLayer(uint64_t key) {
    EndLayers();
    Flush();
    // Without render targets there is nothing to keep a layer in: draw directly.
    if (!SDL_RenderTargetSupported(sdl_)) return true;
    if (!layer_ || layerW_ != width_ || layerH_ != height_) {
        layerBlit_.reset();
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width_,
                                   height_);
        layerW_ = width_;
        layerH_ = height_;
        layerKept_ = false;
        if (!layer_) return true;  // the frame's clear stays due
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);  // copied pixel for pixel
        blitTried_ = false;
    }
    if (layerKept_ && layerKey_ == key) {
        // Drawn straight into the window, the layer can be copied there as it is. Set up at the
        // first frame that copies a kept layer, not the first frame: the driver's blit costs it
        // tens of milliseconds and a few MiB to prepare, which the window's first picture
        // should not wait for.
        if (!blitTried_ && !frame_ && driver_ == "opengl") {
            blitTried_ = true;
            layerBlit_ = GlLayerBlit::Create(sdl_, layer_);
        }
        // Copied without blending over the whole frame, it leaves nothing of the clear.
        clearDue_ = false;
        CopyLayer();
        HandOver();  // the copy covers the whole frame: the most drawing to start on
        return false;
    }
    SDL_SetRenderTarget(sdl_, layer_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    layerKey_ = key;
    layerKept_ = false;
    inLayer_ = true;
    return true;
}

void SdlRenderer::EndKeptLayer() {
    if (!inLayer_) return;
    EndLayers();
    Flush();
    inLayer_ = false;
    SDL_SetRenderTarget(sdl_, frame_);
    clearDue_ = false;  // the layer covers the whole frame
    CopyLayer();
    layerKept_ = true;
}

void SdlRenderer::CopyLayer() {
    if (layerBlit_ && !frame_)
        layerBlit_->CopyToWindow(layerW_, layerH_);
    else
        SDL_RenderCopy(sdl_, layer_, nullptr, nullptr);
}

void SdlRenderer::EndFrame() {
    EndLayers();
    Flush();
    ClearIfDue();
    lastCalls_ = calls_;
    calls_ = 0;
    // The frame is complete in its target (kept or the window's back buffer) until presented.
    std::vector<std::pair<std::string, std::function<void(bool)>>> saves;
    saves.swap(saveNext_);
    std::vector<bool> written;
    for (const auto& [path, done] : saves)
        written.push_back(WritePng(path, frame_ ? frameW_ : width_, frame_ ? frameH_ : height_));
    if (frame_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(sdl_);
    framed_ = true;
    for (size_t i = 0; i < saves.size(); ++i)
        if (saves[i].second) saves[i].second(written[i]);
}

void SdlRenderer::SaveNextFrame(const std::string& path, std::function<void(bool)> done) {
    saveNext_.emplace_back(path, std::move(done));
}

bool SdlRenderer::WritePng(const std::string& path, int w, int h) {
    std::string error;
    const ImageLibrary* img = ImageLibrary::Get(&error);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = img && s &&
              SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (ok) ok = img->SavePNG(s, path.c_str()) == 0;
    if (!ok)
        Log::Warning("screenshot: cannot write " + path + ": " +
                     (img ? std::string(SDL_GetError()) : error));
    if (s) SDL_FreeSurface(s);
    return ok;
}

void SdlRenderer::Flush() {
    if (pending_.empty()) return;
    ClearIfDue();
    SDL_RenderGeometry(sdl_, pendingTex_, pending_.data(), static_cast<int>(pending_.size()),
                       nullptr, 0);
    ++calls_;
    sinceHandOver_ += pending_.size();
    pending_.clear();
    if (sinceHandOver_ >= kHandOverVertices) HandOver();
}

void SdlRenderer::HandOver() {
    sinceHandOver_ = 0;
    if (!handOver_) return;
    SDL_RenderFlush(sdl_);  // SDL's queue into OpenGL, then OpenGL's to its rasteriser
    handOver_();
}

SDL_Texture* SdlRenderer::Find(TextureId tex, bool* known) const {
    *known = true;
    if (!tex) return nullptr;
    auto it = textures_.find(tex);
    if (it != textures_.end()) return it->second;
    *known = false;
    return nullptr;
}

// The engine's vertex is laid out as SDL's, so a run of them is copied as it is.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, pos) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

void SdlRenderer::Append(std::vector<SDL_Vertex>& to, const void* v, size_t count) {
    const size_t at = to.size();
    to.resize(at + count);
    std::memcpy(to.data() + at, v, count * sizeof(SDL_Vertex));
}

void SdlRenderer::Queue(SDL_Texture* t, const void* v, size_t count) {
    if (t != pendingTex_) Flush();
    pendingTex_ = t;
    const auto* from = static_cast<const SDL_Vertex*>(v);
    while (count > 0) {
        const size_t part = std::min(count, kPartVertices - pending_.size() % kPartVertices);
        Append(pending_, from, part);
        from += part;
        count -= part;
        if (pending_.size() >= kPartVertices) Flush();
    }
}

void SdlRenderer::DrawTriangles(const Vertex* v, size_t count, TextureId tex) {
    count -= count % 3;
    if (count == 0) return;
    bool known = false;
    SDL_Texture* t = Find(tex, &known);
    if (!known) return;
    EndLayers();
    Queue(t, v, count);
}

void SdlRenderer::DrawLayered(int layer, const Vertex* v, size_t count, TextureId tex) {
    count -= count % 3;
    if (count == 0 || layer < 0) return;
    bool known = false;
    SDL_Texture* t = Find(tex, &known);
    if (!known) return;
    Append(LayerOf(layer, t), v, count);
}

std::vector<SDL_Vertex>& SdlRenderer::LayerOf(int layer, SDL_Texture* t) {
    const auto at = static_cast<size_t>(layer);
    if (layers_.size() <= at) layers_.resize(at + 1);
    std::vector<LayerPart>& parts = layers_[at];
    auto part = std::find_if(parts.begin(), parts.end(),
                             [t](const LayerPart& p) { return p.texture == t; });
    if (part == parts.end()) part = parts.insert(parts.end(), LayerPart{t, {}});
    layered_ = true;
    return part->vertices;
}

void SdlRenderer::EndLayers() {
    if (!layered_) return;
    layered_ = false;
    for (std::vector<LayerPart>& parts : layers_) {
        for (LayerPart& p : parts)
            if (!p.vertices.empty()) Queue(p.texture, p.vertices.data(), p.vertices.size());
        // Parts keep their storage for the next run; a texture's part goes with its use.
        std::erase_if(parts, [](const LayerPart& p) { return p.vertices.empty(); });
        for (LayerPart& p : parts) p.vertices.clear();
    }
}

void SdlRenderer::FillRect(glm::vec2 topLeft, glm::vec2 size, Color c) {
    EndLayers();
    Flush();
    ClearIfDue();
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{topLeft.x, topLeft.y, size.x, size.y};
    SDL_RenderFillRectF(sdl_, &rect);
}

void SdlRenderer::DrawText(const std::string& text, glm::vec2 pos, float size, Color c,
                           TextAlign align) {
    EndLayers();
    Flush();
    ClearIfDue();
    const auto line = text_->Get(text, static_cast<int>(std::lround(size)));
    if (!line.texture) return;
    float x = pos.x;
    if (align == TextAlign::Center) x -= static_cast<float>(line.w) * 0.5f;
    if (align == TextAlign::Right) x -= static_cast<float>(line.w);
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    const SDL_FRect dst{std::round(x), std::round(pos.y), static_cast<float>(line.w),
                        static_cast<float>(line.h)};
    SDL_RenderCopyF(sdl_, line.texture, nullptr, &dst);
}

void SdlRenderer::DrawTextLayered(int layer, const std::string& text, glm::vec2 pos, float size,
                                  Color c, TextAlign align) {
    if (layer < 0) return;
    const auto line = text_->Get(text, static_cast<int>(std::lround(size)));
    if (!line.texture) return;
    float x = pos.x;
    if (align == TextAlign::Center) x -= static_cast<float>(line.w) * 0.5f;
    if (align == TextAlign::Right) x -= static_cast<float>(line.w);
    // The quad DrawText copies, with the tint in its corners instead of the texture's.
    const float x0 = std::round(x), y0 = std::round(pos.y);
    const float x1 = x0 + static_cast<float>(line.w), y1 = y0 + static_cast<float>(line.h);
    const SDL_Color col = ToSdl(c);
    const SDL_Vertex tl{{x0, y0}, col, {0, 0}}, tr{{x1, y0}, col, {1, 0}};
    const SDL_Vertex br{{x1, y1}, col, {1, 1}}, bl{{x0, y1}, col, {0, 1}};
    std::vector<SDL_Vertex>& to = LayerOf(layer, line.texture);
    to.insert(to.end(), {tl, tr, br, tl, br, bl});
}

glm::vec2 SdlRenderer::MeasureText(const std::string& text, float size) {
    return text_->Measure(text, static_cast<int>(std::lround(size)));
}

TextureId SdlRenderer::CreateTexture(int w, int h, const uint32_t* rgba) {
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Warning(std::string("render: cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const TextureId id = nextTexture_++;
    textures_[id] = t;
    bounds_[id] = Renderer::VisibleBounds(w, h, rgba);
    return id;
}

glm::vec4 SdlRenderer::VisibleBounds(TextureId tex) const {
    auto it = bounds_.find(tex);
    return it != bounds_.end() ? it->second : glm::vec4(0.f, 0.f, 1.f, 1.f);
}

void SdlRenderer::DestroyTexture(TextureId tex) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    // Whatever waits to be drawn with it goes first.
    EndLayers();
    Flush();
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
    bounds_.erase(tex);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    EndLayers();
    Flush();
    if (!framed_) {
        Log::Warning("screenshot: no frame drawn yet");
        return false;
    }
    // Outside a frame the window's back buffer is undefined: only a kept frame can be saved.
    if (!frame_) {
        Log::Warning("screenshot: this window keeps no frames");
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, frame_);
    const bool ok = WritePng(path, frameW_, frameH_);
    SDL_SetRenderTarget(sdl_, previous);
    return ok;
}

}  // namespace engine
