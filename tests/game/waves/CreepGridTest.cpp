// The creep grid answers every range query exactly as a walk over the live-creep registry
// does: the same creeps in the same order (and their count), after creeps walk, die, leave and
// arrive, with few creeps (the walk itself) and many (the grid). So does a patch of kept
// creeps, fresh or gathered before the creeps changed.
#include <glm/geometric.hpp>
#include <vector>

#include "engine/random/Random.h"
#include "game/waves/CreepGrid.h"
#include "game/waves/CreepPatch.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::CreepGrid;
using Zorvat::CreepPatch;
using Zorvat::SpawnManager;
using Zorvat::UnitCreep;

class CreepGridTest : public TowerFixture {
  protected:
    static std::vector<UnitCreep*> Walk(const glm::vec3& pos, float r) {
        std::vector<UnitCreep*> out;
        for (const auto& ref : SpawnManager::allCreepList) {
            UnitCreep* c = ref.Get();
            if (c && !c->dead && glm::distance(c->transform()->position(), pos) <= r)
                out.push_back(c);
        }
        return out;
    }
    static glm::vec3 RandomPoint() {
        return {engine::Random::Range(-40.f, 40.f), 0.f, engine::Random::Range(-25.f, 25.f)};
    }
    // Many queries of every size against the walk; then queries around the patch gathered at
    // the last call (stale when the creeps changed since) and around a fresh one, inside them
    // and crossing their edge.
    void ExpectSameAnswers(const char* when) {
        for (int q = 0; q < 200; ++q) {
            const glm::vec3 at = RandomPoint();
            const float r = engine::Random::Range(0.1f, 30.f);
            std::vector<UnitCreep*> grid;
            CreepGrid::Query(at, r, grid);
            const std::vector<UnitCreep*> walk = Walk(at, r);
            ASSERT_EQ(grid, walk) << when << ", query " << q;
            ASSERT_EQ(CreepGrid::Count(at, r), walk.size()) << when << ", query " << q;
        }
        for (const char* which : {"kept patch", "fresh patch"}) {
            if (which[0] == 'f') patch_.Gather(patchAt_ = RandomPoint(), 25);
            for (int q = 0; q < 100; ++q) {
                const glm::vec3 at = patchAt_ + glm::vec3(engine::Random::Range(-12.f, 12.f), 0,
                                                          engine::Random::Range(-12.f, 12.f));
                const float r = engine::Random::Range(0.1f, 15.f);
                std::vector<UnitCreep*> kept;
                patch_.Query(at, r, kept);
                ASSERT_EQ(kept, Walk(at, r)) << when << ", " << which << " query " << q;
            }
        }
    }

    CreepPatch patch_;
    glm::vec3 patchAt_{0, 0, 0};
};

TEST_F(CreepGridTest, FewCreepsAreCountedAsTheWalkDoes) {
    for (int i = 0; i < 40; ++i) Creep(RandomPoint());
    ExpectSameAnswers("forty creeps");
}

TEST_F(CreepGridTest, AnswersAsTheWalkDoes) {
    std::vector<UnitCreep*> creeps;
    for (int i = 0; i < 250; ++i) creeps.push_back(Creep(RandomPoint()));
    ExpectSameAnswers("at first");

    // Some die and stay in the registry (as after the match is lost), then one leaves it and a
    // new one arrives in the same frame.
    for (int i = 0; i < 250; i += 7) creeps[static_cast<size_t>(i)]->dead = true;
    ExpectSameAnswers("after deaths");
    SpawnManager::allCreepList.erase(SpawnManager::allCreepList.begin() + 10);
    Creep(RandomPoint());
    ExpectSameAnswers("after a removal and an arrival");

    // Built at a frame's first query, then they walk on within the frame; then a time-lapse
    // jump moves one far away.
    Frames(1);
    ExpectSameAnswers("in a new frame");
    for (UnitCreep* c : creeps)
        c->transform()->SetPosition(c->transform()->position() + glm::vec3(0.1f, 0, -0.1f));
    ExpectSameAnswers("after walking within the frame");
    creeps[3]->dead = false;
    creeps[3]->transform()->SetPosition({35, 0, 20});
    CreepGrid::Invalidate();
    ExpectSameAnswers("after a jump");
}

}  // namespace
