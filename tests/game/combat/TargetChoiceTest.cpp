// The choice of a new target among the creeps a scan found.
#include <gtest/gtest.h>

#include <set>

#include "engine/random/Random.h"
#include "game/combat/TargetChoice.h"

namespace {

using Zorvat::_TargetPriority;
using Zorvat::ChooseTarget;
using Zorvat::TargetCandidate;

// The id serves as the creep's instance number, which the First and Last priorities compare. It is
// unrelated to the position in the list.
TargetCandidate C(float distance, float hp, int id, bool invincible = false) {
    return TargetCandidate{distance, hp, id, invincible};
}

// The expected value is an index into candidates, not an id, and -1 means no target. In
// FirstLowestInstance the ids are 7, 3 and 5, so the answer is index 1.
struct ChoiceCase {
    const char* name;
    _TargetPriority priority;
    std::vector<TargetCandidate> candidates;
    int expected;
};

// Cases print by name, so test listings stay readable and stable.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

// Each case runs through ChooseTarget with the whole list and, where BestTarget handles the
// priority, through single offers as well, so the two must agree. The table includes
// starting-value traps: Furthest must accept a distance of 0 and Weakest a negative HP, but
// Toughest takes nothing at or below 0 HP.
TEST_P(TargetChoiceTable, PicksByPriority) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseTarget(c.priority, c.candidates), c.expected);
    // Offered one at a time from the back, as a scan may find them, the choice is the same.
    if (!Zorvat::BestTarget::Picks(c.priority)) return;
    Zorvat::BestTarget best(c.priority);
    // Going backwards shows that ties are settled by the index and not by arrival. In
    // NearestTieGoesToEarlier, index 2 is offered before index 1 at the same distance, and 1 must
    // still win. The counter is signed so that it can pass below zero and end the loop; an empty
    // list starts at -1 and offers nothing.
    for (int i = static_cast<int>(c.candidates.size()) - 1; i >= 0; --i)
        best.Offer(c.candidates[static_cast<size_t>(i)], i);
    EXPECT_EQ(best.chosen(), c.expected);
}

// Lists are in spawn order, as the live-creep query returns them.
INSTANTIATE_TEST_SUITE_P(
    Priorities, TargetChoiceTable,
    ::testing::Values(
        ChoiceCase{"NearestSmallestDistance",
                   _TargetPriority::Nearest,
                   {C(3, 50, 1), C(1, 50, 2), C(2, 50, 3)},
                   1},
        ChoiceCase{"NearestTieGoesToEarlier",
                   _TargetPriority::Nearest,
                   {C(3, 50, 1), C(2, 50, 2), C(2, 50, 3)},
                   1},
        ChoiceCase{"NearestSkipsInvincible",
                   _TargetPriority::Nearest,
                   {C(1, 50, 1, true), C(2, 50, 2)},
                   1},
        ChoiceCase{"FurthestGreatestDistance",
                   _TargetPriority::Furthest,
                   {C(1, 50, 1), C(4, 50, 2), C(4, 50, 3), C(2, 50, 4)},
                   1},
        ChoiceCase{
            "FurthestTakesACreepAtDistanceZero", _TargetPriority::Furthest, {C(0, 50, 1)}, 0},
        ChoiceCase{"WeakestLowestHP",
                   _TargetPriority::Weakest,
                   {C(1, 30, 1), C(1, 10, 2), C(1, 10, 3), C(1, 20, 4)},
                   1},
        ChoiceCase{
            "WeakestTakesCreepBelowZero", _TargetPriority::Weakest, {C(1, 5, 1), C(1, -2, 2)}, 1},
        ChoiceCase{"ToughestHighestHP",
                   _TargetPriority::Toughest,
                   {C(1, 30, 1), C(1, 90, 2), C(1, 90, 3)},
                   1},
        ChoiceCase{
            "ToughestNeverAtZeroOrBelow", _TargetPriority::Toughest, {C(1, 0, 1), C(1, -5, 2)}, -1},
        ChoiceCase{"ToughestSkipsZeroTakesPositive",
                   _TargetPriority::Toughest,
                   {C(1, 0, 1), C(1, 0.5f, 2)},
                   1},
        ChoiceCase{"FirstLowestInstance",
                   _TargetPriority::First,
                   {C(1, 50, 7), C(1, 50, 3), C(1, 50, 5)},
                   1},
        ChoiceCase{
            "FirstSkipsInvincible", _TargetPriority::First, {C(1, 50, 1, true), C(1, 50, 9)}, 1},
        ChoiceCase{"LastHighestInstance",
                   _TargetPriority::Last,
                   {C(1, 50, 7), C(1, 50, 12), C(1, 50, 5)},
                   1},
        ChoiceCase{"AllInvincibleNoTarget",
                   _TargetPriority::Nearest,
                   {C(1, 50, 1, true), C(2, 50, 2, true)},
                   -1},
        ChoiceCase{"RandomAllInvincibleNoTarget", _TargetPriority::Random, {C(1, 50, 1, true)}, -1},
        ChoiceCase{"RandomSingleEligible",
                   _TargetPriority::Random,
                   {C(1, 50, 1, true), C(1, 50, 2), C(1, 50, 3, true)},
                   1},
        ChoiceCase{"EmptyList", _TargetPriority::Weakest, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetChoice, RandomCanPickEveryEligibleCreepAndNoInvincible) {
    // The fixed seed makes the draws the same on each run, so the test cannot fail by chance now
    // and then.
    engine::Random::InitState(7);
    const std::vector<TargetCandidate> list = {C(1, 50, 1), C(1, 50, 2, true), C(1, 50, 3),
                                               C(1, 50, 4)};
    // The cast value 9 must behave just as Random does, choosing among the creeps that are not
    // invincible.
    for (const auto priority : {_TargetPriority::Random, static_cast<_TargetPriority>(9)}) {
        std::set<int> seen;
        // With three eligible creeps, an even draw would miss a given one 200 times in a row with
        // a chance of (2/3)^200, which is practically nil. The set collects indices, so the
        // invincible creep would show up as 1.
        for (int i = 0; i < 200; ++i) seen.insert(ChooseTarget(priority, list));
        EXPECT_EQ(seen, (std::set<int>{0, 2, 3}));
    }
}

}  // namespace
