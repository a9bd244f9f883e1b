// The tower's target scan over the live creeps: acquisition and keep radii, priorities with
// their ties, dropping a target, and when a scan does not run.
#include "engine/core/Engine.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using Zorvat::_TargetPriority;
using Zorvat::SpawnManager;
using Zorvat::Unit;
using Zorvat::UnitCreep;
using Zorvat::UnitTower;

constexpr float kSlack = 75.f / 64.5f;  // world units the query adds to the range

class TargetScanTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        SpawnManager::allCreepList.clear();
        tower = Make<UnitTower>("tower");
        tower->range = 129;  // 2 world units
        tower->targetPriority = _TargetPriority::Nearest;
    }
    void TearDown() override {
        SpawnManager::allCreepList.clear();
        CombatFixture::TearDown();
    }
    // A live creep at distance x from the tower, registered in spawn order.
    static UnitCreep* Creep(float x, float hp = 10, int id = 0) {
        auto* c = Make<UnitCreep>("creep", {x, 0, 0});
        c->HP = hp;
        c->instanceID = id;
        SpawnManager::allCreepList.emplace_back(c);
        return c;
    }
    UnitTower* tower = nullptr;
};

TEST_F(TargetScanTest, AcquiresWithinTheSlackButKeepsOnlyWithinRange) {
    UnitCreep* c = Creep(2 + kSlack * 0.5f);
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), c);
    tower->ScanForTarget();  // outside the keep radius: dropped, not replaced in this step
    EXPECT_FALSE(tower->target);
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), c);
}

TEST_F(TargetScanTest, NothingBeyondTheSlack) {
    Creep(2 + kSlack + 0.01f);
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);
}

TEST_F(TargetScanTest, KeepsATargetInRangeOverACloserCreep) {
    UnitCreep* first = Creep(1.5f);
    tower->ScanForTarget();
    Creep(0.5f);
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), first);
}

TEST_F(TargetScanTest, PrioritiesWithTiesToTheEarlierSpawn) {
    // Alone the four are walked in spawn order; in a crowd the grid finds them cell by cell, c
    // before a (further down x), and the ties must still go to the earlier spawn.
    for (const bool crowd : {false, true}) {
        SpawnManager::allCreepList.clear();
        const float s = crowd ? 4.f : 1.f;
        tower->range = 129 * s;
        // Spawn order: a, b, c, d. Distances 1, 1.5, 1 and 1.5 (times s); HP 30, 80, 30, 80.
        UnitCreep* a = Creep(1 * s, 30, 5);
        UnitCreep* b = Creep(-1.5f * s, 80, 3);
        UnitCreep* c = Creep(-1 * s, 30, 9);
        Creep(1.5f * s, 80, 9);  // d ties with b on distance and HP, with c on instance
        for (int i = 0; crowd && i < 70; ++i) Creep(40.f + i, 10, 100 + i);  // out of range
        struct Case {
            _TargetPriority priority;
            Unit* expected;
        };
        for (const Case k : {Case{_TargetPriority::Nearest, a}, Case{_TargetPriority::Furthest, b},
                             Case{_TargetPriority::Weakest, a}, Case{_TargetPriority::Toughest, b},
                             Case{_TargetPriority::First, b}, Case{_TargetPriority::Last, c}}) {
            tower->target = nullptr;
            tower->targetPriority = k.priority;
            tower->ScanForTarget();
            EXPECT_EQ(tower->target.Get(), k.expected)
                << TargetPriorityName(k.priority) << (crowd ? " in a crowd" : "");
        }
    }
}

TEST_F(TargetScanTest, InvincibleCreepsAreSkippedAndAnInvincibleTargetIsDropped) {
    UnitCreep* near = Creep(0.5f);
    UnitCreep* far = Creep(1.5f);
    near->invincible = true;
    far->invincible = true;
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);

    far->invincible = false;
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), far);
    far->invincible = true;
    near->invincible = false;
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), near);
}

TEST_F(TargetScanTest, DeadOrInactiveTargetIsDroppedAndDeadCreepsAreNotFound) {
    UnitCreep* c = Creep(1);
    tower->ScanForTarget();
    c->dead = true;
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);

    c->dead = false;
    tower->ScanForTarget();
    ASSERT_EQ(tower->target.Get(), c);
    c->gameObject()->SetActive(false);
    tower->ScanForTarget();
    EXPECT_FALSE(tower->target);
}

TEST_F(TargetScanTest, NoScanWhileDeadStunnedOrInConstruction) {
    UnitCreep* c = Creep(1);
    for (int state = 0; state < 3; ++state) {
        tower->dead = state == 0;
        tower->stunned = state == 1;
        tower->construction =
            state == 2 ? Unit::_Construction::Constructing : Unit::_Construction::None;
        tower->ScanForTarget();
        EXPECT_FALSE(tower->target) << state;
    }
    tower->construction = Unit::_Construction::None;
    tower->ScanForTarget();
    EXPECT_EQ(tower->target.Get(), c);
}

TEST_F(TargetScanTest, RoutineScansEveryFrameButHoldsDuringCooldown) {
    // No match controller: the reset-target-after-shoot switch reads on.
    tower->turretOnCooldown = true;
    tower->StartRoutine(tower->ScanForTargetRoutine());
    UnitCreep* c = Creep(1);
    engine::Engine::StepHeadless(3);
    EXPECT_FALSE(tower->target);
    tower->turretOnCooldown = false;
    engine::Engine::StepHeadless(1);
    EXPECT_EQ(tower->target.Get(), c);
}

TEST_F(TargetScanTest, RoutineRunsAFirstStepAtOnce) {
    UnitCreep* c = Creep(1);
    tower->turretOnCooldown = true;
    tower->StartRoutine(tower->ScanForTargetRoutine());
    EXPECT_EQ(tower->target.Get(), c);
}

}  // namespace
