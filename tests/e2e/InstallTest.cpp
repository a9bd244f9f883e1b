// `cmake --install` gives a game that runs from any folder: its assets are found beside the
// installed executable (games/../share/zorvat/assets), not in the source tree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunBinary.h"

namespace fs = std::filesystem;

TEST(InstallE2E, InstalledGameRunsFromAnotherFolderOnItsOwnAssets) {
    char tmpl[] = "/tmp/zorvat-install-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl, prefix = root / "prefix", elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);

    int status = -1;
    const std::string log = RunShell(std::string("'") + ZORVAT_CMAKE + "' --install '" +
                                         ZORVAT_BUILD_DIR + "' --prefix '" + prefix.string() + "'",
                                     &status);
    ASSERT_EQ(status, 0) << log;
    const fs::path exe = prefix / "games" / "zorvat";
    const fs::path grove = prefix / "share" / "zorvat" / "assets" / "maps" / "grove.json";
    ASSERT_TRUE(fs::exists(exe)) << log;
    ASSERT_TRUE(fs::exists(grove)) << log;

    // Mark the installed copy, so the run shows which file it read.
    nlohmann::json map;
    std::ifstream(grove) >> map;
    map["name"] = "Installed Grove";
    std::ofstream(grove) << map.dump();
    std::ofstream(elsewhere / "s.json") << R"({"setup": {"map": "grove"}, "steps": []})";

    const std::string run = "cd '" + elsewhere.string() + "' && env -u ZORVAT_ASSETS '" +
                            exe.string() + "' --headless ";
    std::string out = RunShell(run + "--scenario s.json", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"map\":\"Installed Grove\""), std::string::npos) << out;
    out = RunShell(run + "--frames 5 --map lava", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("map lava, 5 frames"), std::string::npos) << out;
    fs::remove_all(root);
}
