/*
 * Turns a map's index into its scene name or file name, and either name back into the index. Both
 * tables share one order, so an entry must be added or moved in both.
 */
#include "game/map/MapList.h"

#include <array>

namespace Zorvat {
namespace {

// A list shorter than kMapCount would still compile and leave null pointers at its end.
constexpr std::array<const char*, kMapCount> kSceneNames = {"Zorvat_level_Original",
                                                            "Zorvat_level_2", "Zorvat_level_3",
                                                            "Zorvat_level_4", "Zorvat_level_5"};
constexpr std::array<const char*, kMapCount> kFileNames = {"grove", "lava", "ruins", "spiral",
                                                           "ice"};

}  // namespace

std::string MapSceneName(int mapIndex) {
    return mapIndex >= 0 && mapIndex < kMapCount ? kSceneNames[mapIndex] : "";
}

std::string MapFileName(int mapIndex) {
    return mapIndex >= 0 && mapIndex < kMapCount ? kFileNames[mapIndex] : "";
}

int MapIndexOf(const std::string& name) {
    for (int i = 0; i < kMapCount; ++i)
        if (name == kSceneNames[i] || name == kFileNames[i]) return i;
    return -1;
}

}  // namespace Zorvat
