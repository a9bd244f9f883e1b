/*
 * Opens SDL2_ttf and SDL2_image at run time and hands out tables of function pointers bound from
 * them. Each Get keeps its library in a function-local static, so opening and binding run once, at
 * the first call, and a failed bind stays failed. TtfSlot shares the ttf static with IfOpen, which
 * can then look without opening anything.
 */
#include "engine/render/sdl/SdlExtraLibraries.h"

#include <SDL2/SDL_image.h>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

struct LoadedTtf {
    TtfLibrary api{};
    SharedLibrary lib{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf-2.0.so.0"};
    bool ok = false;

    LoadedTtf() {
        ok = lib.Bind(api.Init, "TTF_Init") && lib.Bind(api.Quit, "TTF_Quit") &&
             lib.Bind(api.WasInit, "TTF_WasInit") && lib.Bind(api.OpenFont, "TTF_OpenFont") &&
             lib.Bind(api.CloseFont, "TTF_CloseFont") && lib.Bind(api.SizeUTF8, "TTF_SizeUTF8") &&
             lib.Bind(api.FontHeight, "TTF_FontHeight") &&
             lib.Bind(api.FontLineSkip, "TTF_FontLineSkip") &&
             lib.Bind(api.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    }
};

LoadedTtf*& TtfSlot() {
    static LoadedTtf* loaded = nullptr;
    return loaded;
}

}  // namespace

const TtfLibrary* TtfLibrary::Get(std::string* error) {
    static LoadedTtf loaded;
    TtfSlot() = &loaded;
    // Checked at each call because ~SdlRenderer quits the library while its pointers stay bound: a
    // window made later finds WasInit at 0 and initialises it again.
    if (loaded.ok && !loaded.api.WasInit() && loaded.api.Init() != 0) {
        if (error) *error = std::string("TTF_Init failed: ") + SDL_GetError();
        return nullptr;
    }
    if (!loaded.ok && error) *error = loaded.lib.error();
    return loaded.ok ? &loaded.api : nullptr;
}

// Binding is all this checks, so the library may be uninitialised; ~SdlRenderer asks WasInit
// before it quits.
const TtfLibrary* TtfLibrary::IfOpen() {
    const LoadedTtf* loaded = TtfSlot();
    return loaded && loaded->ok ? &loaded->api : nullptr;
}

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static struct LoadedImage {
        ImageLibrary api{};
        SharedLibrary lib{"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so.0"};
        bool ok = false;
        LoadedImage() {
            ok = lib.Bind(api.Init, "IMG_Init") && lib.Bind(api.SavePNG, "IMG_SavePNG");
            if (ok) api.Init(IMG_INIT_PNG);
        }
    } loaded;
    if (!loaded.ok && error) *error = loaded.lib.error();
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
