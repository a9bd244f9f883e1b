#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>

#include "game/content/MatchSceneBuilder.h"
#include "game/map/AssetPath.h"
#include "game/map/MapData.h"

using Zorvat::MapData;

// The five maps the front-end offers, each found through its scene's map index, each playable:
// a lap of 40 to 60 s at creep speed, at least 150 tiles, none of them on the path band.
TEST(MapSet, EveryMapIndexHasAPlayableMap) {
    std::set<std::string> names;
    for (int i = 0; i < Zorvat::kMapCount; ++i) {
        const std::string file = Zorvat::MapFileName(i);
        SCOPED_TRACE(file);
        EXPECT_EQ(Zorvat::MapIndexOf(file), i);
        EXPECT_EQ(Zorvat::MapIndexOf(Zorvat::MapSceneName(i)), i);
        std::string error;
        const auto map = MapData::LoadFile(Zorvat::AssetPath("maps/" + file + ".json"), &error);
        ASSERT_TRUE(map.has_value()) << error;
        names.insert(map->name);

        ASSERT_GE(map->loopPoint, 0);
        ASSERT_LT(map->loopPoint, static_cast<int>(map->waypoints.size()) - 1);
        const float lap = map->LapLength();
        EXPECT_GE(lap, 40.f * 5.2f);
        EXPECT_LE(lap, 60.f * 4.4f);

        const auto tiles = map->AllTileCenters();
        EXPECT_GE(tiles.size(), 150u);
        const float band = map->pathWidth * 0.5f + MapData::kTileSize * 0.5f;
        float worst = 1e9f;
        for (const auto& t : tiles) worst = std::min(worst, map->DistanceToPath(t));
        EXPECT_GE(worst, band);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Grove", "Lava", "Ruins", "Spiral", "Ice"}));
    EXPECT_EQ(Zorvat::MapSceneName(0), "Zorvat_level_Original");
    EXPECT_EQ(Zorvat::MapSceneName(4), "Zorvat_level_5");
    EXPECT_EQ(Zorvat::MapIndexOf("Zorvat_MainMenu"), -1);
}

// A folder named by $ZORVAT_ASSETS wins over every other place.
TEST(MapSet, AssetsFolderFromTheEnvironmentComesFirst) {
    const char* old = std::getenv("ZORVAT_ASSETS");
    const std::string saved = old ? old : "";
    setenv("ZORVAT_ASSETS", "/elsewhere/assets", 1);
    EXPECT_EQ(Zorvat::AssetPath("maps/ice.json"), "/elsewhere/assets/maps/ice.json");
    if (old)
        setenv("ZORVAT_ASSETS", saved.c_str(), 1);
    else
        unsetenv("ZORVAT_ASSETS");
    // Without it, a folder that really holds the maps.
    std::string error;
    EXPECT_TRUE(Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/ice.json"), &error)) << error;
}
