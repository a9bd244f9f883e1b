// The five maps the game ships, by index: their scene names and their file names.
#pragma once
#include <string>

namespace Zorvat {

inline constexpr int kMapCount = 5;

// "Zorvat_level_Original", "Zorvat_level_2" ... "Zorvat_level_5" for map indices 0..4; "" else.
std::string MapSceneName(int mapIndex);
// "grove", "lava", "ruins", "spiral", "ice" for map indices 0..4; "" else.
std::string MapFileName(int mapIndex);
// The map index of a map file name or a map scene name, -1 when it is neither.
int MapIndexOf(const std::string& name);

}  // namespace Zorvat
