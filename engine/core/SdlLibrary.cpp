// SDL2 itself, opened the first time the program calls one of its functions instead of at
// start-up: the library and the forty-odd display, sound and input libraries it brings were
// most of a headless run's start, though headless runs call none of it. Each SDL function the
// program calls is defined here with the header's own prototype and forwards to the library's
// (when a program also links SDL2, as the tests do, they reach the same library).
// When the library cannot be opened, the functions fail as SDL reports failures (-1, null,
// false) and SDL_GetError names the library and the loader's reason: the window's start fails
// with that message, and headless runs go on.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "engine/core/SharedLibrary.h"

namespace {

// The one spelling of the library's name: the table opens it, its error messages use it as their
// label, and Resident() probes for it. All must agree, or the probe would ask about a different
// library from the one the calls go to.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

// X(name) for every SDL function defined below.
// clang-format off
#define ZORVAT_SDL_FUNCTIONS(X)                                                               \
    X(SDL_CreateRGBSurfaceWithFormat) X(SDL_CreateRenderer) X(SDL_CreateTexture)              \
    X(SDL_CreateTextureFromSurface) X(SDL_CreateWindow) X(SDL_DestroyRenderer)                \
    X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_GetClipboardText)     \
    X(SDL_GetCurrentAudioDriver) X(SDL_GetDisplayBounds) X(SDL_GetDisplayUsableBounds)        \
    X(SDL_GetError) X(SDL_GetKeyName) X(SDL_GetNumVideoDisplays) X(SDL_GetPerformanceCounter) \
    X(SDL_GetPerformanceFrequency) X(SDL_GetRenderTarget) X(SDL_GetRendererInfo)              \
    X(SDL_GetRendererOutputSize) X(SDL_GetWindowFlags) X(SDL_GetWindowPosition)               \
    X(SDL_GetWindowSize) X(SDL_HasClipboardText) X(SDL_InitSubSystem) X(SDL_OpenURL)          \
    X(SDL_PollEvent) X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_RenderClear)            \
    X(SDL_RenderCopy) X(SDL_RenderCopyF) X(SDL_RenderFillRectF) X(SDL_RenderGeometry)         \
    X(SDL_RenderPresent) X(SDL_RenderReadPixels) X(SDL_RenderTargetSupported) X(SDL_SetHint)  \
    X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetRenderTarget)            \
    X(SDL_SetTextureAlphaMod) X(SDL_SetTextureBlendMode) X(SDL_SetTextureColorMod)            \
    X(SDL_SetTextureScaleMode) X(SDL_SetWindowFullscreen) X(SDL_SetWindowPosition)            \
    X(SDL_SetWindowSize) X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_UpdateTexture)      \
    X(SDL_WasInit) X(SDL_free) X(SDL_GL_BindTexture) X(SDL_GL_GetProcAddress) X(SDL_GL_UnbindTexture) X(SDL_RenderFlush)
// clang-format on

struct Sdl {
// One pointer per function, typed from the header's own declaration, so a slot cannot drift from
// the prototype. The leading :: is needed because the member has the function's name: X(SDL_free)
// gives `decltype(&::SDL_free) SDL_free = nullptr;`. decltype does not evaluate its operand, so
// nothing is called or bound here.
#define ZORVAT_SDL_SLOT(name) decltype(&::name) name = nullptr;
    // A name in the list gets its slot here and its binding in the constructor, but its forwarder
    // is written by hand below. A forwarder whose name is not listed does not compile, since
    // `s->name` has no member to find.
    ZORVAT_SDL_FUNCTIONS(ZORVAT_SDL_SLOT)
#undef ZORVAT_SDL_SLOT
    engine::SharedLibrary lib{kSoname, kSoname};
    // Stays true only when every listed function was found. One missing symbol makes Get() refuse
    // the whole table, so no forwarder can call a null slot.
    bool ok = true;

    // The members are initialised before this body runs, so the library has been opened, or has
    // failed to open, by the first Bind.
    Sdl() {
// The && stops binding at the first failure: later slots stay null and the error kept is that of
// the first missing symbol. If the library did not open, the first Bind returns false and leaves
// the loader's message in place. Inside the struct the plain name means the slot, and #name gives
// the string to look up.
#define ZORVAT_SDL_BIND(name) ok = ok && lib.Bind(name, #name);
        ZORVAT_SDL_FUNCTIONS(ZORVAT_SDL_BIND)
#undef ZORVAT_SDL_BIND
    }
};

// Opened and bound once, whichever thread calls first; never freed, for the calls of other
// objects' destructors at exit.
const Sdl& Loaded() {
    // Initialisation of a local static runs once even when threads race to it. A failed open is
    // kept as well: later calls see the same table with ok false and do not try again.
    static const Sdl* sdl = new Sdl;
    return *sdl;
}

// The library's functions; null when it cannot be opened or lacks one.
const Sdl* Get() {
    // Going through Loaded() means that the first forwarder called pays for opening and binding;
    // after that this is a flag test.
    const Sdl& sdl = Loaded();
    return sdl.ok ? &sdl : nullptr;
}

// Whether anyone has loaded the library, without loading it.
bool Resident() {
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already mapped in the
    // process, whether through Loaded() or because the program links it. RTLD_LAZY is there
    // because dlopen requires a binding mode.
    void* handle = dlopen(kSoname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the count NOLOAD took
    return handle != nullptr;
}

}  // namespace

extern "C" {

// The pattern of the forwarders below: fetch the table, call through its slot, or return the
// failure value SDL's callers already check for. `s->` selects the pointer member, so the call
// reaches the library and does not recurse into this definition.
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth,
                                            Uint32 format) {
    const Sdl* s = Get();
    return s ? s->SDL_CreateRGBSurfaceWithFormat(flags, width, height, depth, format) : nullptr;
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    const Sdl* s = Get();
    return s ? s->SDL_CreateRenderer(window, index, flags) : nullptr;
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    const Sdl* s = Get();
    return s ? s->SDL_CreateTexture(renderer, format, access, w, h) : nullptr;
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    const Sdl* s = Get();
    return s ? s->SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    const Sdl* s = Get();
    return s ? s->SDL_CreateWindow(title, x, y, w, h, flags) : nullptr;
}
// Without the library no renderer can have been created, so there is nothing to destroy and doing
// nothing is enough. The other destroy and free calls rest on the same reasoning.
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    if (const Sdl* s = Get()) s->SDL_DestroyRenderer(renderer);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    if (const Sdl* s = Get()) s->SDL_DestroyTexture(texture);
}
void SDL_DestroyWindow(SDL_Window* window) {
    if (const Sdl* s = Get()) s->SDL_DestroyWindow(window);
}
void SDL_FreeSurface(SDL_Surface* surface) {
    if (const Sdl* s = Get()) s->SDL_FreeSurface(surface);
}
// The text is allocated by SDL and belongs to the caller, who gives it back through SDL_free.
// Without the library the result is null, not an empty string, so test it before reading.
char* SDL_GetClipboardText() {
    const Sdl* s = Get();
    return s ? s->SDL_GetClipboardText() : nullptr;
}
const char* SDL_GetCurrentAudioDriver() {
    const Sdl* s = Get();
    return s ? s->SDL_GetCurrentAudioDriver() : nullptr;
}
// On the -1 path without the library, `rect` is not written; the same holds for the other
// forwarders with output parameters, so callers must check the result before using them.
int SDL_GetDisplayBounds(int displayIndex, SDL_Rect* rect) {
    const Sdl* s = Get();
    return s ? s->SDL_GetDisplayBounds(displayIndex, rect) : -1;
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    const Sdl* s = Get();
    return s ? s->SDL_GetDisplayUsableBounds(displayIndex, rect) : -1;
}
// Uses Loaded() when Get() gives null, because the reason is kept in the very table Get()
// withholds. The returned pointer stays valid: the table is never freed and its error does not
// change after construction. A missing symbol reads, for example, "libSDL2-2.0.so.0 lacks
// SDL_RenderFlush".
const char* SDL_GetError() {
    const Sdl* s = Get();
    return s ? s->SDL_GetError() : Loaded().lib.error().c_str();
}
// An empty string, which is also SDL's answer for a key without a name, so callers can use the
// result without a null test.
const char* SDL_GetKeyName(SDL_Keycode key) {
    const Sdl* s = Get();
    return s ? s->SDL_GetKeyName(key) : "";
}
// A negative count is SDL's failure value, and a loop from 0 up to it runs no pass.
int SDL_GetNumVideoDisplays() {
    const Sdl* s = Get();
    return s ? s->SDL_GetNumVideoDisplays() : -1;
}
Uint64 SDL_GetPerformanceCounter() {
    const Sdl* s = Get();
    return s ? s->SDL_GetPerformanceCounter() : 0;
}
// 1 and not 0, because callers divide by it. With the counter fixed at 0, an elapsed time works
// out as (0 - 0) / 1 = 0 seconds instead of a division by zero.
Uint64 SDL_GetPerformanceFrequency() {
    const Sdl* s = Get();
    return s ? s->SDL_GetPerformanceFrequency() : 1;
}
SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer) {
    const Sdl* s = Get();
    return s ? s->SDL_GetRenderTarget(renderer) : nullptr;
}
int SDL_GL_BindTexture(SDL_Texture* texture, float* texw, float* texh) {
    const Sdl* s = Get();
    return s ? s->SDL_GL_BindTexture(texture, texw, texh) : -1;
}
int SDL_GL_UnbindTexture(SDL_Texture* texture) {
    const Sdl* s = Get();
    return s ? s->SDL_GL_UnbindTexture(texture) : -1;
}
void* SDL_GL_GetProcAddress(const char* proc) {
    const Sdl* s = Get();
    return s ? s->SDL_GL_GetProcAddress(proc) : nullptr;
}
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    const Sdl* s = Get();
    return s ? s->SDL_GetRendererInfo(renderer, info) : -1;
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    const Sdl* s = Get();
    return s ? s->SDL_GetRendererOutputSize(renderer, w, h) : -1;
}
Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    const Sdl* s = Get();
    return s ? s->SDL_GetWindowFlags(window) : 0;
}
// There is no result to check here: without the library `x` and `y` keep what they held, so
// callers should initialise them. SDL_GetWindowSize behaves alike.
void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
    if (const Sdl* s = Get()) s->SDL_GetWindowPosition(window, x, y);
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    if (const Sdl* s = Get()) s->SDL_GetWindowSize(window, w, h);
}
SDL_bool SDL_HasClipboardText() {
    const Sdl* s = Get();
    return s ? s->SDL_HasClipboardText() : SDL_FALSE;
}
int SDL_InitSubSystem(Uint32 flags) {
    const Sdl* s = Get();
    return s ? s->SDL_InitSubSystem(flags) : -1;
}
int SDL_OpenURL(const char* url) {
    const Sdl* s = Get();
    return s ? s->SDL_OpenURL(url) : -1;
}
// 0 means that no event is waiting, so a `while (SDL_PollEvent(&e))` loop ends at once and never
// reads an event that was not filled in.
int SDL_PollEvent(SDL_Event* event) {
    const Sdl* s = Get();
    return s ? s->SDL_PollEvent(event) : 0;
}
void SDL_QuitSubSystem(Uint32 flags) {
    if (const Sdl* s = Get()) s->SDL_QuitSubSystem(flags);
}
// SDL does not copy the memory: `mem` must stay valid for as long as the returned stream is in
// use.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    const Sdl* s = Get();
    return s ? s->SDL_RWFromConstMem(mem, size) : nullptr;
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderClear(renderer) : -1;
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderCopy(renderer, texture, srcrect, dstrect) : -1;
}
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                    const SDL_FRect* dstrect) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderCopyF(renderer, texture, srcrect, dstrect) : -1;
}
int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderFillRectF(renderer, rect) : -1;
}
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderGeometry(renderer, texture, vertices, num_vertices, indices,
                                     num_indices)
             : -1;
}
int SDL_RenderFlush(SDL_Renderer* renderer) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderFlush(renderer) : -1;
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (const Sdl* s = Get()) s->SDL_RenderPresent(renderer);
}
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderReadPixels(renderer, rect, format, pixels, pitch) : -1;
}
SDL_bool SDL_RenderTargetSupported(SDL_Renderer* renderer) {
    const Sdl* s = Get();
    return s ? s->SDL_RenderTargetSupported(renderer) : SDL_FALSE;
}
// Hints are stored inside the library, so setting one opens it even before any subsystem is
// started.
SDL_bool SDL_SetHint(const char* name, const char* value) {
    const Sdl* s = Get();
    return s ? s->SDL_SetHint(name, value) : SDL_FALSE;
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    const Sdl* s = Get();
    return s ? s->SDL_SetRenderDrawBlendMode(renderer, blendMode) : -1;
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    const Sdl* s = Get();
    return s ? s->SDL_SetRenderDrawColor(renderer, r, g, b, a) : -1;
}
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    const Sdl* s = Get();
    return s ? s->SDL_SetRenderTarget(renderer, texture) : -1;
}
int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    const Sdl* s = Get();
    return s ? s->SDL_SetTextureAlphaMod(texture, alpha) : -1;
}
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    const Sdl* s = Get();
    return s ? s->SDL_SetTextureBlendMode(texture, blendMode) : -1;
}
int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    const Sdl* s = Get();
    return s ? s->SDL_SetTextureColorMod(texture, r, g, b) : -1;
}
int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    const Sdl* s = Get();
    return s ? s->SDL_SetTextureScaleMode(texture, scaleMode) : -1;
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    const Sdl* s = Get();
    return s ? s->SDL_SetWindowFullscreen(window, flags) : -1;
}
void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
    if (const Sdl* s = Get()) s->SDL_SetWindowPosition(window, x, y);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    if (const Sdl* s = Get()) s->SDL_SetWindowSize(window, w, h);
}
void SDL_StartTextInput() {
    if (const Sdl* s = Get()) s->SDL_StartTextInput();
}
void SDL_StopTextInput() {
    if (const Sdl* s = Get()) s->SDL_StopTextInput();
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    const Sdl* s = Get();
    return s ? s->SDL_UpdateTexture(texture, rect, pixels, pitch) : -1;
}
Uint32 SDL_WasInit(Uint32 flags) {
    // Nothing is started in a library nobody loaded: asking must not load it.
    if (!Resident()) return 0;
    // The library is mapped by now, but perhaps not through Loaded(): in a program that links it,
    // this may be the first call to bind the table. Opening it again by the same name yields the
    // copy already mapped, so the flags are those of the SDL in use.
    const Sdl* s = Get();
    return s ? s->SDL_WasInit(flags) : 0;
}
// Memory handed out by SDL, such as clipboard text, must go back to SDL's own allocator and not to
// the program's free().
void SDL_free(void* mem) {
    if (const Sdl* s = Get()) s->SDL_free(mem);
}

}  // extern "C"
