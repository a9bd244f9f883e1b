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

#include "WindowRun.h"
#include "game/map/MapData.h"
#include "game/ui/kit/UIStyle.h"

namespace {
using namespace window_run;

using nlohmann::json;

bool Near(const SDL_Color& a, const engine::Color& b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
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

}  // namespace

TEST(ScreenshotE2E, WindowedGameShowsTheGroveMap) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string png = dir.File("map.png");
    const std::string cmd = InXvfb("--map grove --memory-store --no-tutorials --screenshot " + png +
                                   " --frames 30 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const Picture p = Load(png);
    ASSERT_FALSE(p.px.empty()) << IMG_GetError();
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    ExpectMapShows(p, *map);
    EXPECT_TRUE(HudShows(p));
}

TEST(ScreenshotE2E, WithoutMatchOptionsTheWindowOpensOnTheMainMenu) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string png = dir.File("menu.png");
    const std::string cmd =
        InXvfb("--memory-store --screenshot " + png + " --frames 30 2>/dev/null");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const Picture p = Load(png);
    ASSERT_FALSE(p.px.empty()) << IMG_GetError();
    // The menu's dark backdrop in the corners, no map ground anywhere along the middle row.
    for (auto [x, y] : {std::pair{4, 4}, {1275, 715}})
        EXPECT_TRUE(Near(p.At(x, y), engine::Color{14, 22, 30}, 30)) << x << "," << y;
    int ground = 0;
    for (int x = 0; x < p.w; x += 8) ground += Near(p.At(x, 360), map->theme.ground, 12);
    EXPECT_EQ(ground, 0);
    // A first run asks for the player's name. Its window is opaque: the Express button's label
    // under its top-left corner does not show through.
    int through = 0;
    for (int y = 258; y < 278; ++y)
        for (int x = 476; x < 510; ++x) through += !Near(p.At(x, y), ZORVAT_UI::UIStyle::kModal, 3);
    EXPECT_EQ(through, 0);
}

TEST(ScreenshotE2E, TheWindowFitsASmallDisplay) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string png = dir.File("small.png");
    const std::string cmd =
        InXvfb("--map grove --memory-store --screenshot " + png + " --frames 30 2>/dev/null",
               "1024x600x24");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const Picture p = Load(png);
    ASSERT_FALSE(p.px.empty()) << IMG_GetError();
    EXPECT_LE(p.w, 1024);
    EXPECT_LE(p.h, 600);
    // The interface follows the smaller window: its top-left panel, scaled down, is in view.
    EXPECT_GT(PanelShare(p, 12, 12, 230, 52), 0.6);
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
