// SDL2_ttf and SDL2_image, opened the first time the window draws text or saves a picture
// instead of at start-up: with the font, shaping and picture-format libraries they pull in,
// linking them cost a headless run, which draws nothing, a fifth of its start.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

struct TtfLibrary {
    int (*Init)();
    void (*Quit)();
    int (*WasInit)();
    TTF_Font* (*OpenFont)(const char* file, int pointSize);
    void (*CloseFont)(TTF_Font* font);
    int (*SizeUTF8)(TTF_Font* font, const char* text, int* w, int* h);
    int (*FontHeight)(const TTF_Font* font);
    int (*FontLineSkip)(const TTF_Font* font);
    SDL_Surface* (*RenderUTF8_Blended)(TTF_Font* font, const char* text, SDL_Color colour);

    // The library, opened once and initialised; null (with `error` set) when it cannot be.
    static const TtfLibrary* Get(std::string* error);
    // The library if an earlier Get opened it, without opening it.
    static const TtfLibrary* IfOpen();
};

struct ImageLibrary {
    int (*Init)(int flags);
    int (*SavePNG)(SDL_Surface* surface, const char* file);

    // The library, opened once with its PNG support; null (with `error` set) when it cannot be.
    static const ImageLibrary* Get(std::string* error);
};

}  // namespace engine
