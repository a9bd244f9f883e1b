#include "game/content/AssetPath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Zorvat {
namespace fs = std::filesystem;

std::string AssetRoot() {
    const char* env = std::getenv("ZORVAT_ASSETS");
    if (env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // An installed game keeps its assets beside bin/; a build directory may hold a copy.
        for (const fs::path& dir :
             {exe.parent_path().parent_path() / "assets", exe.parent_path() / "assets"})
            if (fs::is_directory(dir / "maps", ec)) return dir.string();
    }
    return std::string(ZORVAT_SOURCE_DIR) + "/assets";
}

std::string AssetPath(const std::string& relative) {
    return AssetRoot() + "/" + relative;
}

}  // namespace Zorvat
