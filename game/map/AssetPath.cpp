/*
 * Finds the assets folder and builds file paths inside it. AssetSearchPath lists the candidates,
 * AssetRoot picks one and AssetPath appends the relative name. The choice is not cached, so each
 * call looks at the environment and folders again.
 */
#include "game/map/AssetPath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"

namespace Zorvat {
namespace fs = std::filesystem;

std::vector<std::string> AssetSearchPath() {
    std::vector<std::string> dirs;
    const char* env = std::getenv("ZORVAT_ASSETS");
    // A variable that is set but empty counts as unset.
    if (env && *env) dirs.push_back(env);
    std::error_code ec;
    // This link is specific to Linux; where it cannot be read, the error code skips both
    // executable-relative folders.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        dirs.push_back((bin / "assets").string());
        dirs.push_back(
            (bin.parent_path() / "share" / "zorvat" / "assets").lexically_normal().string());
    }
#ifdef ZORVAT_INSTALL_ASSETS
    dirs.push_back(ZORVAT_INSTALL_ASSETS);
#endif
#ifdef ZORVAT_SOURCE_ASSETS
    dirs.push_back(ZORVAT_SOURCE_ASSETS);
#endif
    return dirs;
}

std::string AssetRoot() {
    const char* env = std::getenv("ZORVAT_ASSETS");
    if (env && *env) return env;
    const std::vector<std::string> dirs = AssetSearchPath();
    std::error_code ec;
    // With the error code, an unreadable candidate is passed over instead of throwing.
    for (const std::string& dir : dirs)
        if (fs::is_directory(fs::path(dir) / "maps", ec)) return dir;
    // Static, so repeated lookups log the warning once per run.
    static bool warned = false;
    if (!warned) {
        std::string tried;
        for (const std::string& d : dirs) tried += (tried.empty() ? "" : ", ") + d;
        engine::Log::Warning("assets: no assets folder found (tried " + tried + ")");
        warned = true;
    }
    return dirs.empty() ? std::string("assets") : dirs.front();
}

std::string AssetPath(const std::string& relative) {
    return AssetRoot() + "/" + relative;
}

}  // namespace Zorvat
