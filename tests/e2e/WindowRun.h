// Runs of the real game in a window under Xvfb, and the screenshots they write.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace window_run {

// A PNG read as RGBA rows; empty when it cannot be read.
struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    SDL_Color At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

inline Picture Load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!img) return p;
    p.w = img->w;
    p.h = img->h;
    SDL_LockSurface(img);
    for (int y = 0; y < img->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        for (int x = 0; x < img->w; ++x)
            p.px.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], 255});
    }
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
    return p;
}

inline bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The X and D-Bus client libraries keep some memory to the end of the process, which the leak
// checker of a sanitizer build would report; our own leaks show in the headless tests.
inline std::string InXvfb(const std::string& args, const std::string& screen = "1280x720x24") {
    return "timeout 300 env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 " + screen +
           "\" " + ZORVAT_BINARY + " " + args;
}

class TempDir {
  public:
    TempDir() {
        std::string tpl = (std::filesystem::temp_directory_path() / "zorvat-shot-XXXXXX").string();
        if (mkdtemp(tpl.data())) path_ = tpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    bool ok() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
};

// Pixels of the rectangle [x0, x1) x [y0, y1) that look like the interface's dark panels
// (dark and nearly grey), as a share of it; the map there is green and brown.
inline double PanelShare(const Picture& p, int x0, int y0, int x1, int y1) {
    long panel = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const SDL_Color c = p.At(x, y);
            const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            panel += hi < 90 && hi - lo < 25;
        }
    return all ? static_cast<double>(panel) / static_cast<double>(all) : 0.0;
}

// The HUD's top-left panel (lives and gold) shows.
inline bool HudShows(const Picture& p) {
    return p.w >= 320 && p.h >= 80 && PanelShare(p, 16, 16, 300, 66) > 0.6;
}

}  // namespace window_run
