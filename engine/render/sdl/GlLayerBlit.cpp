#include "engine/render/sdl/GlLayerBlit.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

namespace engine {

// The OpenGL functions the blit takes, from the renderer's context.
struct GlLayerBlit::Gl {
    void(APIENTRY* getIntegerv)(GLenum, GLint*) = nullptr;
    void(APIENTRY* genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* bindFramebuffer)(GLenum, GLuint) = nullptr;
    void(APIENTRY* framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum(APIENTRY* checkFramebufferStatus)(GLenum) = nullptr;
    void(APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                    GLbitfield, GLenum) = nullptr;

    template <typename F>
    static bool Get(F& f, const char* name) {
        f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    }
    bool Load() {
        return Get(getIntegerv, "glGetIntegerv") && Get(genFramebuffers, "glGenFramebuffers") &&
               Get(deleteFramebuffers, "glDeleteFramebuffers") &&
               Get(bindFramebuffer, "glBindFramebuffer") &&
               Get(framebufferTexture2D, "glFramebufferTexture2D") &&
               Get(checkFramebufferStatus, "glCheckFramebufferStatus") &&
               Get(blitFramebuffer, "glBlitFramebuffer");
    }
};

std::unique_ptr<GlLayerBlit> GlLayerBlit::Create(SDL_Renderer* sdl, SDL_Texture* layer) {
    std::unique_ptr<GlLayerBlit> b(new GlLayerBlit());
    b->sdl_ = sdl;
    b->gl_ = std::make_unique<Gl>();
    Gl& gl = *b->gl_;
    if (!gl.Load()) return nullptr;
    // SDL names the layer's OpenGL texture only by binding it; it keeps its own state right.
    SDL_RenderFlush(sdl);
    if (SDL_GL_BindTexture(layer, nullptr, nullptr) != 0) return nullptr;
    GLint name = 0;
    gl.getIntegerv(GL_TEXTURE_BINDING_2D, &name);
    SDL_GL_UnbindTexture(layer);
    if (name == 0) return nullptr;  // not a plain 2D texture
    gl.genFramebuffers(1, &b->fbo_);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, b->fbo_);
    gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                            static_cast<GLuint>(name), 0);
    const bool complete = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);  // the window, as SDL left it
    if (!complete) return nullptr;
    return b;
}

GlLayerBlit::~GlLayerBlit() {
    if (fbo_ && gl_) gl_->deleteFramebuffers(1, &fbo_);
}

void GlLayerBlit::CopyToWindow(int w, int h) {
    SDL_RenderFlush(sdl_);  // whatever SDL holds goes first
    Gl& gl = *gl_;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // A target texture holds its top row first, the window its bottom row: turned over.
    gl.blitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace engine
