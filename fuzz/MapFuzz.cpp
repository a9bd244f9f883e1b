// libFuzzer target: any bytes as a map file. Parsing must end with a map or an error, never a
// crash, a hang or undefined behaviour, and a map it accepts must be safe to lay out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/map/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto map = Zorvat::MapData::Parse(text, "fuzz.json", &error);
    if (!map) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What the scene builders and the map view do with an accepted map.
    (void)map->LapLength();
    (void)map->AllTileCenters();
    (void)map->DistanceToPath(map->waypoints.front());
    for (const Zorvat::MapPlatform& p : map->platforms) (void)p.Corners();
    return 0;
}
