#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/build/BuildManager.h"
#include "game/build/PlatformTD.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/map/AssetPath.h"
#include "game/scene/MapView.h"
#include "game/waves/PathTD.h"
#include "tests/game/MatchFixture.h"

namespace {
class MatchSceneBuilderTest : public MatchFixture {};
}  // namespace

// Each map scene is built from its own map file: the path with its loop point, one clickable
// platform per map platform, and the controller with its ledger, awake with the scene values.
TEST_F(MatchSceneBuilderTest, EachMapSceneBuildsItsMatch) {
    Zorvat::MatchSceneValues values;
    values.playerLife = 7;
    Zorvat::RegisterMatchScenes(values);
    for (int i = 0; i < Zorvat::kMapCount; ++i) {
        const std::string scene = Zorvat::MapSceneName(i);
        SCOPED_TRACE(scene);
        const auto map = Zorvat::MapData::LoadFile(
            Zorvat::AssetPath("maps/" + Zorvat::MapFileName(i) + ".json"), nullptr);
        ASSERT_TRUE(map.has_value());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        engine::Engine::StepHeadless();

        auto* ctl = Tessik::GameControl::instance;
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(ctl->gameObject()->GetComponent<Tessik::ResourceManager>(),
                  Tessik::ResourceManager::instance);
        EXPECT_EQ(Tessik::GameControl::GetPlayerLife(), 7);
        // Woken after its values were set: Classic without development mode pays 250 gold.
        EXPECT_EQ(Tessik::ResourceManager::GetResourceValue(0), 250);

        const auto paths = engine::FindObjectsOfType<Zorvat::PathTD>();
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0]->GetPathWPCount(), static_cast<int>(map->waypoints.size()));
        EXPECT_EQ(paths[0]->GetLoopPoint(), map->loopPoint);
        EXPECT_TRUE(paths[0]->loop);
        EXPECT_EQ(paths[0]->GetWPPos(3), map->waypoints[3]);

        ASSERT_NE(Tessik::BuildManager::instance, nullptr);
        // The build manager's other children are the hidden tower previews.
        std::vector<engine::Transform*> platforms;
        for (engine::Transform* child : Tessik::BuildManager::instance->transform()->children())
            if (child->gameObject()->GetComponent<Tessik::PlatformTD>()) platforms.push_back(child);
        ASSERT_EQ(platforms.size(), map->platforms.size());
        ASSERT_EQ(Tessik::BuildManager::instance->buildPlatforms.size(), map->platforms.size());
        for (size_t p = 0; p < platforms.size(); ++p) {
            EXPECT_EQ(platforms[p]->gameObject()->layer, Tessik::GameControl::kLayerPlatform);
            EXPECT_EQ(platforms[p]->position(), map->platforms[p].centre);
        }

        const auto* view = engine::FindObjectOfType<Zorvat::MapView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->map().name, map->name);
        EXPECT_NE(engine::Templates::Get("Creep"), nullptr);
    }
}
