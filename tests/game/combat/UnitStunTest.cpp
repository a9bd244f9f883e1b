// Stun timing and the removal of a dead unit's object.
#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using Zorvat::Unit;

// Checks how a stun runs out and how the _Dead routine removes a unit's object. The tests advance
// game time to just before a deadline and then just past it, so an end that comes too early or too
// late fails. Removal is watched through an engine::Ref, which reads false once the unit is gone,
// so the raw pointer is not touched afterwards.
class UnitStunTest : public CombatFixture {};

TEST_F(UnitStunTest, StunLastsItsDurationThenClears) {
    Unit* u = Make("u");
    u->ApplyStun(1);
    EXPECT_TRUE(u->stunned);
    engine::Engine::AdvanceGameSeconds(0.9);
    EXPECT_TRUE(u->stunned);
    engine::Engine::AdvanceGameSeconds(0.2);
    EXPECT_FALSE(u->stunned);
    EXPECT_LE(u->stunDuration, 0);
}

TEST_F(UnitStunTest, NewStunReplacesTheTimeLeft) {
    Unit* u = Make("u");
    u->ApplyStun(5);
    engine::Engine::AdvanceGameSeconds(1);
    u->ApplyStun(2);  // shorter than the 4 s left
    EXPECT_FLOAT_EQ(u->stunDuration, 2);
    engine::Engine::AdvanceGameSeconds(1.9);
    EXPECT_TRUE(u->stunned);
    engine::Engine::AdvanceGameSeconds(0.2);
    // 2.1 s after the second stun it is over; had it kept the 4 s left, or added its 2 s to them,
    // the unit would still be stunned.
    EXPECT_FALSE(u->stunned);

    u->ApplyStun(1);  // a later stun starts afresh
    EXPECT_TRUE(u->stunned);
}

TEST_F(UnitStunTest, DeadUnitObjectGoesAfterTheDelay) {
    Unit* u = Make("u");
    engine::Ref<Unit> ref(u);
    u->StartRoutine(u->_Dead(0.5f));
    engine::Engine::AdvanceGameSeconds(0.4);
    EXPECT_TRUE(ref);
    engine::Engine::AdvanceGameSeconds(0.2);
    EXPECT_FALSE(ref);  // not from a pool: destroyed
}

TEST_F(UnitStunTest, DeadUnitObjectWithoutDelayGoesNextFrame) {
    Unit* u = Make("u");
    engine::Ref<Unit> ref(u);
    u->StartRoutine(u->_Dead(0));
    // Even with no delay the object outlives the StartRoutine call and goes in the next step.
    EXPECT_TRUE(ref);
    engine::Engine::StepHeadless(1);
    EXPECT_FALSE(ref);
}

}  // namespace
