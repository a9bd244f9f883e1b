// Runs the real game in a window under Xvfb, saves a screenshot and checks it shows the map.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/content/MapData.h"

namespace {
bool Near(const SDL_Color& a, const engine::Color& b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

TEST(ScreenshotE2E, WindowedGameShowsTheGroveMap) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());

    const std::string png = (std::filesystem::temp_directory_path() /
                             ("zorvat-shot-" + std::to_string(getpid()) + ".png"))
                                .string();
    std::filesystem::remove(png);
    // The X and D-Bus client libraries keep some memory to the end of the process, which the
    // leak checker of a sanitizer build would report; our own leaks show in the headless tests.
    const std::string cmd = std::string(
                                "timeout 120 env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a "
                                "-s \"-screen 0 1280x720x24\" ") +
                            ZORVAT_BINARY + " --memory-store --screenshot " + png +
                            " --frames 30 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);

    long path = 0, ground = 0, total = 0;
    SDL_LockSurface(img);
    for (int y = 0; y < img->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        for (int x = 0; x < img->w; ++x) {
            const SDL_Color c{row[4 * x], row[4 * x + 1], row[4 * x + 2], 255};
            path += Near(c, map->theme.path, 10);
            ground += Near(c, map->theme.ground, 10);
            ++total;
        }
    }
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
    std::filesystem::remove(png);

    // The path band and open ground both take a fair share of the view.
    EXPECT_GT(path, total * 5 / 100) << path << " of " << total;
    EXPECT_GT(ground, total * 25 / 100) << ground << " of " << total;
}
