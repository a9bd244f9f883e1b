// The window on a software OpenGL (Mesa's rasteriser, as under Xvfb): the game starts at most
// a few rasteriser threads, not one per core, and a player's own LP_NUM_THREADS holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "WindowRun.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

using window_run::HaveXvfb;
using window_run::TempDir;

// How many rasteriser threads the game's window has once it draws (under `env`); 0 when its
// OpenGL starts none.
int RasteriserThreads(const TempDir& dir, const std::string& env) {
    const std::string names = dir.File("threads.txt");
    const std::string script =
        "env " + env + " ASAN_OPTIONS=detect_leaks=0 " + ZORVAT_BINARY +
        " --memory-store --offline --mute --frames 100000 >/dev/null 2>&1 & p=$!; "
        "for i in $(seq 300); do grep -qs llvmpipe /proc/$p/task/*/comm && break; sleep 0.1; "
        "done; sleep 1; cat /proc/$p/task/*/comm > " +
        names + "; kill $p; wait $p";
    const std::string cmd = "timeout 120 xvfb-run -a -s \"-screen 0 1280x720x24\" sh -c '" +
                            script + "' >/dev/null 2>&1";
    (void)std::system(cmd.c_str());
    std::ifstream in(names);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("llvmpipe-", 0) == 0;
    return n;
}

TEST(SoftwareGL, TheWindowStartsAFewRasteriserThreadsNotOnePerCore) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const int capped = RasteriserThreads(dir, "-u LP_NUM_THREADS");
    if (capped == 0) GTEST_SKIP() << "the display's OpenGL starts no rasteriser threads";
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(capped, static_cast<int>(std::min(cores, engine::SdlRenderer::kSoftwareThreads)));
    EXPECT_EQ(RasteriserThreads(dir, "LP_NUM_THREADS=2"), 2);
}

}  // namespace
