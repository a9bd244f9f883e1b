// The kept layer copied onto the window's back buffer by OpenGL's framebuffer blit instead of
// as a textured quad. Drawn as a quad every pixel of the frame is shaded (a software rasteriser
// spends most of a quiet frame there); the blit of a same-sized picture is a plain copy. Only
// for an SDL renderer drawing through OpenGL, straight into its window.
#pragma once
#include <SDL2/SDL_render.h>

#include <memory>

namespace engine {

class GlLayerBlit {
  public:
    // Null where the renderer does not draw through OpenGL, lacks the blit, or the layer cannot
    // be read as a framebuffer. Call with the window as the render target.
    static std::unique_ptr<GlLayerBlit> Create(SDL_Renderer* sdl, SDL_Texture* layer);
    ~GlLayerBlit();
    GlLayerBlit(const GlLayerBlit&) = delete;
    GlLayerBlit& operator=(const GlLayerBlit&) = delete;

    // Copies the whole layer, `w` x `h` pixels, over the window's back buffer (the render
    // target must be the window): what SDL_RenderCopy without blending and scaling draws.
    void CopyToWindow(int w, int h);

  private:
    struct Gl;
    GlLayerBlit() = default;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Gl> gl_;
    unsigned fbo_ = 0;
};

}  // namespace engine
