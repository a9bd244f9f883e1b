// Where the game's data files are: maps and anything else that is not code.
#pragma once
#include <string>

namespace Zorvat {

// The assets folder: $ZORVAT_ASSETS, else ../assets or ./assets beside the executable, else the
// source tree's assets folder.
std::string AssetRoot();
// A file inside the assets folder, e.g. AssetPath("maps/lava.json").
std::string AssetPath(const std::string& relative);

}  // namespace Zorvat
