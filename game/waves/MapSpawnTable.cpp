/*
 * Holds creep speed and spawn spacing for five maps, found by a linear search on the map index.
 */
#include "game/waves/MapSpawnTable.h"

namespace Zorvat {

// clang-format off
const std::array<MapSpawnRow, 5> kMapSpawnTable = {{
    // index  map       spd   interval
    {0,      "Grove",  4.6f, 0.5f},
    {1,      "Lava",   4.4f, 0.55f},
    {2,      "Ruins",  5.2f, 0.4f},
    {3,      "Spiral", 5.2f, 0.4f},
    {4,      "Ice",    4.4f, 0.55f},
}};
// clang-format on

const MapSpawnRow kMapSpawnDefault = {-1, "", 4.6f, 0.5f};

const MapSpawnRow& FindMapSpawnRow(int mapIndex) {
    for (const MapSpawnRow& row : kMapSpawnTable)
        if (row.mapIndex == mapIndex) return row;
    // Index 7, for example, gets Grove's speed and interval, but with mapIndex -1.
    return kMapSpawnDefault;
}

}  // namespace Zorvat
