// The build manager's tower range query.
#include "game/build/BuildManager.h"
#include "game/towers/UnitTower.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using Tessik::BuildManager;
using Zorvat::UnitTower;

// Places towers along the x axis and asks BuildManager's static range query for them from the
// origin. Tower() adds each new tower to the list of the manager made in SetUp, and the results
// are compared as whole vectors, so list order counts as much as content. Range and minimum are
// given in game units, positions in world units.
class TowerRangeQueryTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        manager = engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
    }
    UnitTower* Tower(float x) {
        auto* t = Make<UnitTower>("tower", {x, 0, 0});
        manager->allTowerList.emplace_back(t);
        return t;
    }
    BuildManager* manager = nullptr;
};

TEST_F(TowerRangeQueryTest, WithinRangeAndOutsideMinimumInListOrder) {
    // 129 game units are 2 world units; 64.5 are 1.
    Tower(2.5f);  // beyond the range
    UnitTower* edge = Tower(2);
    UnitTower* mid = Tower(1.5f);
    UnitTower* inner = Tower(0.5f);
    UnitTower* atMin = Tower(1);
    using List = std::vector<UnitTower*>;
    EXPECT_EQ(BuildManager::GetTowerWithinRange({}, 129, 0), (List{edge, mid, inner, atMin}));
    // Only inner, at 0.5 world units, lies below the minimum of 1; atMin stands exactly on it and
    // stays, as edge does on the outer limit of 2.
    EXPECT_EQ(BuildManager::GetTowerWithinRange({}, 129, 64.5f), (List{edge, mid, atMin}));
    // A negative minimum shuts nothing out and gives the same list as 0.
    EXPECT_EQ(BuildManager::GetTowerWithinRange({}, 129, -10), (List{edge, mid, inner, atMin}));
}

TEST_F(TowerRangeQueryTest, GoneTowersAreSkippedAndNoManagerFindsNothing) {
    UnitTower* a = Tower(0);
    UnitTower* b = Tower(0);
    engine::GameObject::Destroy(a->gameObject());
    // No frame has run since the Destroy, so a must be left out from that moment, not from the
    // next step.
    EXPECT_EQ(BuildManager::GetTowerWithinRange({}, 10, 0), (std::vector<UnitTower*>{b}));
    engine::GameObject::Destroy(manager->gameObject());
    engine::Engine::StepHeadless(1);
    EXPECT_TRUE(BuildManager::GetTowerWithinRange({}, 10, 0).empty());
}

}  // namespace
