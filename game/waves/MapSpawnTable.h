// Creep speed and spawn spacing by map.
#pragma once
#include <array>
#include <string_view>

namespace Zorvat {

struct MapSpawnRow {
    int mapIndex;
    std::string_view map;
    float spd;       // navigation speed, world units per second
    float interval;  // seconds between two spawns
};

extern const std::array<MapSpawnRow, 5> kMapSpawnTable;
// Any map index outside the table.
extern const MapSpawnRow kMapSpawnDefault;

// The row of a map index, or the default row.
const MapSpawnRow& FindMapSpawnRow(int mapIndex);

}  // namespace Zorvat
