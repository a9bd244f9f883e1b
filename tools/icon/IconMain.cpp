// zorvat-icon SIZE FILE.png: the game's application icon, drawn by code as the game's own art
// is: a tower on a dark tile, ringed by the six element colours.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UIIconPainter.h"

namespace {

using ZORVAT_UI::UIIconPainter;

std::vector<uint32_t> Paint(int size) {
    UIIconPainter p(size);
    p.Box({0.f, 0.f}, {0.94f, 0.94f}, 0.28f, engine::Color(28, 32, 44));
    p.Ring({0.f, 0.f}, 0.84f, 0.05f, engine::Color(70, 78, 98));
    // The six elements around the tower, Water at the top, in the order of their cycle.
    for (int e = 0; e < 6; ++e) {
        const float a = static_cast<float>(e) * 1.0471976f - 1.5707964f;
        const glm::vec2 at = {0.62f * std::cos(a), 0.62f * std::sin(a)};
        p.Disc(at, 0.17f, ZORVAT_UI::UIIconArt::ElementColor(e + 1));
        p.Ring(at, 0.17f, 0.035f, engine::Color(18, 20, 28));
    }
    // The tower: a base, a body and a crenellated top, with a glowing crystal.
    const engine::Color stone(214, 206, 188), shade(150, 142, 128);
    p.Box({0.f, 0.30f}, {0.26f, 0.07f}, 0.03f, shade);
    p.Box({0.f, 0.04f}, {0.17f, 0.24f}, 0.02f, stone);
    p.Box({0.f, -0.22f}, {0.24f, 0.06f}, 0.02f, stone);
    for (int i = -1; i <= 1; ++i)
        p.Box({0.16f * static_cast<float>(i), -0.31f}, {0.05f, 0.05f}, 0.01f, stone);
    p.Triangle({0.f, -0.06f}, {-0.08f, 0.06f}, {0.08f, 0.06f}, engine::Color(120, 220, 255));
    p.Triangle({0.f, 0.18f}, {-0.08f, 0.06f}, {0.08f, 0.06f}, engine::Color(70, 160, 230));
    return p.Take();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvat-icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "zorvat-icon: SIZE must be between 8 and 1024\n");
        return 2;
    }
    std::vector<uint32_t> px = Paint(size);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), size, size, 32, size * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s || IMG_SavePNG(s, argv[2]) != 0) {
        std::fprintf(stderr, "zorvat-icon: cannot write %s: %s\n", argv[2], SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return 1;
    }
    SDL_FreeSurface(s);
    return 0;
}
