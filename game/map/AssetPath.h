// Where the game's data files are: maps and anything else that is not code. The one lookup
// every asset goes through.
#pragma once
#include <string>
#include <vector>

namespace Zorvat {

// The folders tried, in order: $ZORVAT_ASSETS when set; "assets" beside the executable; the
// install prefix's share/zorvat/assets, relative to the executable (bin/../share/zorvat/assets)
// and then the prefix the build was configured with; last, for development builds only, the
// source tree's assets folder.
std::vector<std::string> AssetSearchPath();
// The first folder of AssetSearchPath that holds the game's maps ($ZORVAT_ASSETS is taken as it
// is). When none does, the first candidate, so that errors name a real place to look.
std::string AssetRoot();
// A file inside the assets folder, e.g. AssetPath("maps/lava.json").
std::string AssetPath(const std::string& relative);

}  // namespace Zorvat
