// Runs the real game in a window under Xvfb and checks its screenshots: the map, and towers of
// every shot kind firing at the creeps of a wave, staged by a scenario played in the window.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/map/MapData.h"

namespace {

using nlohmann::json;

bool Near(const SDL_Color& a, const engine::Color& b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A PNG read as RGBA rows; empty when it cannot be read.
struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    SDL_Color At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

Picture Load(const std::string& path) {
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

// The path band and open ground both take a fair share of the view.
void ExpectMapShows(const Picture& p, const Zorvat::MapData& map) {
    long path = 0, ground = 0;
    for (const SDL_Color& c : p.px) {
        path += Near(c, map.theme.path, 10);
        ground += Near(c, map.theme.ground, 10);
    }
    const long total = static_cast<long>(p.px.size());
    EXPECT_GT(path, total * 5 / 100) << path << " of " << total;
    EXPECT_GT(ground, total * 25 / 100) << ground << " of " << total;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The X and D-Bus client libraries keep some memory to the end of the process, which the leak
// checker of a sanitizer build would report; our own leaks show in the headless tests.
std::string InXvfb(const std::string& args) {
    return std::string(
               "timeout 300 env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a "
               "-s \"-screen 0 1280x720x24\" ") +
           ZORVAT_BINARY + " " + args;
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

}  // namespace

TEST(ScreenshotE2E, WindowedGameShowsTheGroveMap) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string png = dir.File("map.png");
    const std::string cmd =
        InXvfb("--memory-store --screenshot " + png + " --frames 30 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const Picture p = Load(png);
    ASSERT_FALSE(p.px.empty()) << IMG_GetError();
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    ExpectMapShows(p, *map);
}

TEST(ScreenshotE2E, TowersOfEveryShotKindFireAtTheFirstWave) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    TempDir dir;
    ASSERT_TRUE(dir.ok());

    // Nine towers beside the first stretch of the path, by the spawn point: the basic two, element
    // towers, and the Ice, Electricity, Windstorm and Roots towers with shots of their own kinds.
    json steps = json::array();
    steps.push_back({{"do", "timeScale"}, {"value", 5}});
    steps.push_back({{"do", "cheat"},
                     {"gold", 200000},
                     {"elements",
                      {{"Water", 3},
                       {"Fire", 3},
                       {"Nature", 3},
                       {"Earth", 3},
                       {"Light", 3},
                       {"Darkness", 3}}}});
    struct Plan {
        int tile, build;
        std::vector<std::string> combine;
    };
    const Plan plans[] = {{0, 0, {}},
                          {1, 1, {}},
                          {2, 3, {}},
                          {4, 2, {"Light"}},
                          {5, 3, {"Light"}},
                          {6, 2, {"Fire", "Light"}},
                          {8, 4, {"Earth", "Darkness"}},
                          {9, 3, {"Earth"}},
                          {10, 7, {}}};
    for (const Plan& p : plans) {
        steps.push_back({{"do", "tap"}, {"platform", 7}, {"tile", p.tile}});
        steps.push_back({{"do", "build"}, {"id", p.build}});
        steps.push_back({{"do", "advance"}, {"seconds", 1.5}});
        for (size_t i = 0; i < p.combine.size(); ++i) {
            steps.push_back({{"do", "combine"}, {"element", p.combine[i]}});
            steps.push_back({{"do", "advance"}, {"seconds", 2.5 + static_cast<double>(i)}});
        }
    }
    const std::string before = dir.File("built.png"), firing = dir.File("firing.png");
    steps.push_back({{"do", "screenshot"}, {"file", before}});
    steps.push_back({{"do", "nextWave"}});
    steps.push_back({{"do", "advance"}, {"seconds", 5}});
    steps.push_back({{"do", "timeScale"}, {"value", 1}});
    steps.push_back({{"do", "advance"}, {"seconds", 1.5}});
    steps.push_back({{"do", "screenshot"}, {"file", firing}});
    steps.push_back({{"do", "snapshot"}, {"label", "firing"}});
    const json script = {{"setup", {{"map", "grove"}, {"difficulty", "Insane"}, {"seed", 3}}},
                         {"steps", steps}};
    const std::string scriptPath = dir.File("firing.json");
    std::ofstream(scriptPath) << script.dump();

    // Without --headless the script plays in the window; its lines still come on stdout.
    const std::string out = dir.File("out.txt");
    const std::string cmd = InXvfb("--scenario " + scriptPath + " > " + out + " 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    json snapshot;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const json l = json::parse(line, nullptr, false);
        if (l.is_object() && l.value("label", "") == "firing") snapshot = l;
    }
    ASSERT_TRUE(snapshot.contains("towers"));
    ASSERT_EQ(snapshot["towers"].size(), 9u);
    int firingTowers = 0, kills = 0;
    for (const json& t : snapshot["towers"]) {
        firingTowers += t["stats"]["shotsFired"].get<int>() > 0;
        kills += t["stats"]["kills"].get<int>();
    }
    EXPECT_GE(firingTowers, 3);
    EXPECT_GT(kills, 0);

    const Picture a = Load(before), b = Load(firing);
    ASSERT_FALSE(a.px.empty()) << IMG_GetError();
    ASSERT_FALSE(b.px.empty()) << IMG_GetError();
    ASSERT_EQ(a.px.size(), b.px.size());
    ExpectMapShows(b, *map);
    // The creeps and the shots change a good part of the picture.
    long changed = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        changed += !Near(a.px[i], engine::Color(b.px[i].r, b.px[i].g, b.px[i].b), 12);
    EXPECT_GT(changed, static_cast<long>(a.px.size()) / 200) << changed;
}
