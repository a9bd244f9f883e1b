// The live-creep range query: 75 game units of slack, 3D distance, dead creeps skipped.
#include <vector>

#include "game/catalogue/CatalogueQueries.h"
#include "tests/game/waves/WaveFixture.h"

namespace {

using Zorvat::SpawnManager;
using Zorvat::UnitCreep;

class CreepRangeQueryTest : public WaveFixture {
  protected:
    static UnitCreep* PlaceCreep(const glm::vec3& pos) {
        engine::GameObject* g = engine::Instantiate(CreepTemplate(), pos);
        auto* c = g->GetComponent<UnitCreep>();
        SpawnManager::allCreepList.emplace_back(c);
        return c;
    }
};

TEST_F(CreepRangeQueryTest, TheRadiusIsTheRangePlus75GameUnits) {
    BootWaves();
    const glm::vec3 centre(10, 0, 10);
    const float r = (300.f + 75.f) / 64.5f;
    UnitCreep* inside = PlaceCreep(centre + glm::vec3(r - 0.01f, 0, 0));
    PlaceCreep(centre + glm::vec3(r + 0.01f, 0, 0));
    // Height counts: the distance is taken in 3D.
    PlaceCreep(centre + glm::vec3(0, r * 0.8f, r * 0.8f));
    UnitCreep* near = PlaceCreep(centre + glm::vec3(0, 0, 1));

    EXPECT_EQ(SpawnManager::GetCreepWithinRange(centre, 300, 0, false),
              (std::vector<UnitCreep*>{inside, near}));
    // rangeMin is not applied.
    EXPECT_EQ(SpawnManager::GetCreepWithinRange(centre, 300, 1000, true),
              (std::vector<UnitCreep*>{inside, near}));
    // Range 0 still reaches 75 game units.
    EXPECT_EQ(SpawnManager::GetCreepWithinRange(centre, 0, 0, false),
              (std::vector<UnitCreep*>{near}));
}

TEST_F(CreepRangeQueryTest, DeadCreepsStillListedAreSkippedAndOrderIsKept) {
    BootWaves();
    std::vector<UnitCreep*> creeps;
    for (int i = 0; i < 4; ++i) creeps.push_back(PlaceCreep(glm::vec3(0.5f * (3 - i), 0, 0)));
    creeps[1]->dead = true;
    EXPECT_EQ(SpawnManager::GetCreepWithinRange(glm::vec3(0), 100, 0, false),
              (std::vector<UnitCreep*>{creeps[0], creeps[2], creeps[3]}));
}

TEST_F(CreepRangeQueryTest, ANewSceneStartsWithAnEmptyRegistry) {
    BootWaves();
    SpawnWholeWave();
    ASSERT_FALSE(SpawnManager::allCreepList.empty());
    BootWaves();
    EXPECT_TRUE(SpawnManager::allCreepList.empty());
    EXPECT_TRUE(SpawnManager::GetCreepWithinRange(glm::vec3(0), 1e6f, 0, false).empty());
}

// The catalogue's damage hooks count creeps through the same query while a match runs.
TEST_F(CreepRangeQueryTest, TheCatalogueCountsCreepsThroughTheQuery) {
    using Assets::TowerDefinitions::CatalogueQueries;
    BootWaves();
    UnitCreep* a = PlaceCreep(glm::vec3(0, 0, 0));
    PlaceCreep(glm::vec3(50, 0, 0));
    EXPECT_EQ(CatalogueQueries::CreepsWithinRange(glm::vec3(0), 100),
              (std::vector<Zorvat::Unit*>{a}));
    engine::Engine::Reset();  // the match ends: the hook goes with it
    EXPECT_TRUE(CatalogueQueries::CreepsWithinRange(glm::vec3(0), 1e6f).empty());
}

}  // namespace
