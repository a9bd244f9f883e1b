// SDL2 is opened at the program's first SDL call: without a usable library the window's start
// fails naming it and the loader's reason, and headless runs, which never open it, go on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunBinary.h"
#include "WindowRun.h"

namespace {

TEST(SdlLibrary, WithoutAUsableSdlTheWindowSaysWhyAndHeadlessRuns) {
    window_run::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Found first on the library path, and no library: the loader refuses it.
    const std::string fake = dir.File("libSDL2-2.0.so.0");
    std::ofstream(fake) << "not a library\n";
    const std::string run = "env ASAN_OPTIONS=detect_leaks=0 LD_LIBRARY_PATH=" + dir.File("") +
                            " timeout 60 " + ZORVAT_BINARY + " --memory-store --offline ";

    int status = -1;
    std::string out = RunShell(run + "--frames 1", &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("zorvat: cannot start video: libSDL2-2.0.so.0 cannot be opened: " + fake),
              std::string::npos)
        << out;

    out = RunShell("LD_DEBUG=files LD_DEBUG_OUTPUT=" + dir.File("loader") + " " + run +
                       "--headless --frames 5",
                   &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("5 frames"), std::string::npos) << out;
    // The loader's log of that run (one file per process) never names the library.
    out = RunShell("cat " + dir.File("loader") + ".*", &status);
    EXPECT_NE(out.find("libstdc++"), std::string::npos) << out;  // the log is there
    EXPECT_EQ(out.find("libSDL2"), std::string::npos) << out;
}

}  // namespace
