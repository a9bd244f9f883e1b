// The build grid: tile centres under a touch, platforms snapped to whole tiles, the grid size
// floor, and the search for a free tile near a tower.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/map/AssetPath.h"
#include "tests/game/build/BuildFixture.h"

namespace {
using Tessik::BuildManager;
using Zorvat::MapPlatform;

class BuildGridTest : public BuildFixture {};

// Compares each axis on its own so a failure names the component. The 1e-4 tolerance absorbs the
// rounding left by turning points through a quaternion.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Hits and answers in the platform's own frame (x across its columns, z along its rows).
TEST_F(BuildGridTest, TilePosIsTheCentreOfTheTileUnderTheHit) {
    // Boots without platforms, because each case below makes its own and destroys it again.
    BootBuild({});
    const struct {
        const char* name;
        int columns, rows;
        float yaw;
        glm::vec3 hit, centre;
    } cases[] = {
        {"odd: the middle tile is on the centre", 3, 3, 0, {0.2f, 0, -0.3f}, {0, 0, 0}},
        {"odd: a corner tile", 3, 3, 0, {1.0f, 0, 0.8f}, {1.5f, 0, 1.5f}},
        {"even: half a tile off the centre", 4, 2, 0, {0.2f, 0, 0.1f}, {0.75f, 0, 0.75f}},
        {"even: the far negative tile", 4, 2, 0, {-2.0f, 0, -0.1f}, {-2.25f, 0, -0.75f}},
        {"even: exactly on the centre goes positive", 2, 2, 0, {0, 0, 0}, {0.75f, 0, 0.75f}},
        {"single tile", 1, 1, 0, {0.6f, 0, -0.7f}, {0, 0, 0}},
        {"mixed counts", 5, 4, 0, {-1.7f, 0, 1.4f}, {-1.5f, 0, 0.75f}},
        {"yawed 30", 5, 3, 30, {1.6f, 0, -1.4f}, {1.5f, 0, -1.5f}},
        {"yawed 90, even", 4, 4, 90, {-0.5f, 0, 1.0f}, {-0.75f, 0, 0.75f}},
        {"yawed -135", 3, 2, -135, {-1.2f, 0, -0.2f}, {-1.5f, 0, -0.75f}},
    };
    // Away from the world centre, so a result that left out the platform's own position would
    // fail.
    const glm::vec3 origin(10.f, 0.f, -4.f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tiles are 1.5 wide. With 5 columns the centres lie on multiples of 1.5, so in "yawed 30"
        // x 1.6 gives 1.5. With 4 columns they lie at 0.75 and 2.25 to either side, so x -2.0
        // falls in the tile from -3 to -1.5 and gives -2.25.
        auto* platform = MakePlatform({origin, c.columns, c.rows, c.yaw});
        const glm::quat rot = platform->transform().rotation();
        ExpectNear(BuildManager::GetTilePos(&platform->transform(), origin + rot * c.hit),
                   origin + rot * c.centre);
        // Every case uses the same origin, so the platform has to go before the next one is made
        // there.
        engine::GameObject::Destroy(platform);
    }
}

// Every tile of every Grove platform, touched off its centre, gives back the centre that the
// map view draws and the scenario runner numbers.
TEST_F(BuildGridTest, TilePosAgreesWithTheMapTilesOfGrove) {
    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    ASSERT_TRUE(map.has_value());
    BootBuild(map->platforms);
    // The loop pairs both lists by index, so the sizes must match before either is read.
    ASSERT_EQ(manager->buildPlatforms.size(), map->platforms.size());
    for (size_t p = 0; p < map->platforms.size(); ++p) {
        const engine::Transform* t = manager->buildPlatforms[p]->thisT;
        const glm::quat rot = t->rotation();
        for (const glm::vec3& tile : map->platforms[p].TileCenters()) {
            SCOPED_TRACE(testing::Message() << "platform " << p);
            // The offsets of 0.6 and 0.7 stay below half a tile (0.75), so the hit remains on the
            // same tile. The 0.1 of height must not show in the answer.
            ExpectNear(BuildManager::GetTilePos(t, tile + rot * glm::vec3(0.6f, 0.1f, -0.6f)),
                       tile);
            ExpectNear(BuildManager::GetTilePos(t, tile + rot * glm::vec3(-0.7f, 0.1f, 0.2f)),
                       tile);
        }
    }
}

TEST_F(BuildGridTest, PlatformsSnapToWholeTilesAndTurnOnlyAboutTheVertical) {
    // The scale counts in tiles of 1.5: 4.4 is 2.93 tiles, rounded to 3, so 4.5, while 0.5 is a
    // third of a tile and is raised to one. Both 2.25 (1.5 tiles) and 3.75 (2.5 tiles) end at two
    // tiles, 3.0.
    const struct {
        glm::vec3 scale, snapped;
    } cases[] = {
        {{4.4f, 1.f, 0.5f}, {4.5f, 1.f, 1.5f}},  // three tiles; at least one
        {{2.25f, 3.f, 3.75f}, {3.f, 1.f, 3.f}},  // halves go to the even count
        {{6.f, 1.f, 0.f}, {6.f, 1.f, 1.5f}},
    };
    std::vector<engine::GameObject*> platforms;
    // Set before Boot() so the manager and its platforms are part of the booted scene. The
    // captures are by reference, which is how the platforms get back to the checks below.
    sceneExtras = [&] {
        auto* bm = engine::GameObject::Create("BuildManager");
        manager = bm->AddComponent<BuildManager>();
        manager->autoSearchForPlatform = true;
        for (const auto& c : cases) {
            // Parented to the manager and not entered in its list by hand, since the automatic
            // search is switched on.
            auto* p = MakePlatform({{0, 0, 0}, 1, 1, 0}, &bm->transform());
            p->transform().SetLocalScale(c.scale);
            // The 20 and 10 degree tilts must be gone afterwards, which the check on the up vector
            // shows.
            p->transform().SetEulerAngles({20.f, 35.f, 10.f});
            platforms.push_back(p);
        }
        // Comes last, once the platforms have the scale and angles that are to be corrected.
        manager->Init();
    };
    Boot();
    for (size_t i = 0; i < platforms.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& t = platforms[i]->transform();
        EXPECT_NEAR(t.localScale.x, cases[i].snapped.x, 1e-5f);
        EXPECT_EQ(t.localScale.y, 1.f);
        EXPECT_NEAR(t.localScale.z, cases[i].snapped.z, 1e-5f);
        EXPECT_NEAR(t.up().y, 1.f, 1e-5f);
    }
}

TEST_F(BuildGridTest, GridSizeHasAFloor) {
    // Asks for 0.1 and gets 0.25, both from the field and from the static getter.
    BootBuild({}, 0.1f);
    EXPECT_FLOAT_EQ(manager->gridSize, 0.25f);
    EXPECT_FLOAT_EQ(BuildManager::GetGridSize(), 0.25f);
}

// A row of tiles turned 45 degrees, as towers stand: its neighbours lie in the search's frame.
class NearestBuildPointTest : public BuildFixture {
  protected:
    // The base set-up has to run before the boot. The gold is far more than three Arrows cost, so
    // a build here can't fail for lack of it.
    void SetUp() override {
        BuildFixture::SetUp();
        row = {{0, 0, 0}, 3, 1, 45};
        BootBuild({row});
        tiles = row.TileCenters();
        SetGold(100000);
    }
    // A tap toggles, so the tile must not be selected already. The ASSERT leaves only this helper;
    // the calling test goes on.
    void BuildArrowAt(const glm::vec3& tile) {
        Tap(tile);
        ASSERT_EQ(BuildOnPicked(0), "");
    }
    MapPlatform row;
    std::vector<glm::vec3> tiles;
};

TEST_F(NearestBuildPointTest, FindsAFreeTileNextToTheTower) {
    BuildArrowAt(tiles[1]);
    bool seen[2] = {false, false};
    // The answer may differ from call to call, so it is asked repeatedly. If each side were
    // equally likely, 40 calls would miss one of them about once in 2^39 runs.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 p = BuildManager::GetNearestBuildPoint(tiles[1]);
        const bool left = glm::distance(p, tiles[0]) < 1e-4f;
        const bool right = glm::distance(p, tiles[2]) < 1e-4f;
        ASSERT_TRUE(left || right) << p.x << " " << p.z;
        seen[left ? 0 : 1] = true;
    }
    // Both free neighbours come up.
    EXPECT_TRUE(seen[0] && seen[1]);

    // With the right neighbour occupied only the left is free, so every call must now agree.
    BuildArrowAt(tiles[2]);
    for (int i = 0; i < 10; ++i) ExpectNear(BuildManager::GetNearestBuildPoint(tiles[1]), tiles[0]);
}

TEST_F(NearestBuildPointTest, ReturnsTheFarPointWhenNoTileIsFree) {
    for (const glm::vec3& t : tiles) BuildArrowAt(t);
    // Exact comparison works because this is a fixed marker point and not a computed position.
    // Callers have to recognise it, as there is no other sign of failure.
    EXPECT_EQ(BuildManager::GetNearestBuildPoint(tiles[1]), glm::vec3(0.f, 99999.f, 0.f));
    // Far from any platform as well.
    EXPECT_EQ(BuildManager::GetNearestBuildPoint({500.f, 0.f, 500.f}),
              glm::vec3(0.f, 99999.f, 0.f));
}

}  // namespace
