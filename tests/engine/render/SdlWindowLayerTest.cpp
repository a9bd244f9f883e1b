// The kept layer in the player's kind of window: OpenGL under an X server of the test's own,
// drawing straight into the window, where the layer is copied by OpenGL's framebuffer blit.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/app/FrontEndScript.h"

namespace {

TEST(SdlWindowLayer, TheLayerCopiedIntoTheWindowGivesThePixelsOfDrawingItsShapesDirectly) {
#if defined(__SANITIZE_ADDRESS__)
    // The X11 video back end's system libraries (the GL driver) keep allocations to the end.
    GTEST_SKIP() << "OpenGL window: run in the normal build";
#endif
    front_end_script::OwnXvfb x;
    if (x.pid <= 0) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", x.display.c_str(), 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::SdlRenderer::keepFrames = false;
    engine::SdlRenderer::useVsync = false;
    std::string error;
    auto r = engine::SdlRenderer::Create("test", 320, 200, &error);
    engine::SdlRenderer::keepFrames = true;
    engine::SdlRenderer::useVsync = true;
    ASSERT_NE(r, nullptr) << error;
    if (r->driverName() != "opengl") {
        r.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "the window does not draw through OpenGL";
    }
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("zorvat-layer-" + std::to_string(getpid()) + ".png"))
                                .string();
    const engine::Color bg{10, 20, 30}, half{200, 100, 50, 128};
    // Nothing alike top and bottom, so a layer copied upside down shows.
    const engine::Vertex tri[3] = {{{10, 10}, half}, {{200, 20}, half}, {{30, 180}, half}};
    auto frame = [&](bool kept, uint64_t key) {
        r->SaveNextFrame(png, nullptr);
        r->BeginFrame(bg);
        bool drawn = false;
        if (!kept || r->BeginKeptLayer(key)) {
            r->DrawTriangles(tri, 3);
            r->FillCircle({250, 40}, 30, half);
            drawn = true;
            if (kept) r->EndKeptLayer();
        }
        r->FillRect({100, 100}, {20, 20}, {255, 255, 255});  // over the layer
        r->EndFrame();
        std::vector<uint8_t> out;
        SDL_Surface* raw = IMG_Load(png.c_str());
        std::filesystem::remove(png);
        if (!raw) return std::pair{drawn, out};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        for (int y = 0; s && y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + 4 * s->w);
        }
        SDL_FreeSurface(s);
        return std::pair{drawn, out};
    };
    const auto [_, direct] = frame(false, 0);
    ASSERT_EQ(direct.size(), 320u * 200u * 4u);
    const auto first = frame(true, 7);  // drawn into the layer, then copied
    EXPECT_TRUE(first.first);
    EXPECT_TRUE(first.second == direct);
    const auto kept = frame(true, 7);  // the kept picture copied, not drawn again
    EXPECT_FALSE(kept.first);
    EXPECT_TRUE(kept.second == direct);
    r.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
