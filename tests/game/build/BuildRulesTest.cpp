// Which build buttons a match offers and which can be tapped: the mode's limits (campaign
// levels), the elements owned, and the periodic tower's six.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/build/BuildRules.h"
#include "game/content/MatchSession.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorLogic.h"

namespace {
using Zorvat::BuildRules;
using Zorvat::ZorLogic;

// Build ids: 0 Arrow, 1 Cannon, 2 Water .. 7 Darkness, 8 Periodic.
constexpr int kArrow = 0, kWater = 2, kPeriodic = 8;

// Match state is static, so TearDown resets the engine and the match statics to keep one test's
// elements and mode out of the next.
struct BuildRulesTest : ::testing::Test {
    void Start(int campaign) {
        Zorvat::MatchChoice c;
        c.campaign = campaign;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c));
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }
    // Answers the first element with any progress, or -1 for none, so a test need not assume which
    // element the level hands out.
    static int OwnedElement() {
        for (int e = 0; e < 6; ++e)
            if (ZorLogic::GetPlayerElementProgress(e) > 0) return e;
        return -1;
    }
};

TEST_F(BuildRulesTest, AClassicMatchOffersEveryButtonAndAsksForTheElements) {
    Start(0);
    for (int id = 0; id <= kPeriodic; ++id) EXPECT_TRUE(BuildRules::Offered(id)) << id;
    EXPECT_EQ(BuildRules::Refusal(kArrow), "");
    EXPECT_EQ(BuildRules::Refusal(kWater), BuildRules::kElementNotOwned);
    // Gains elements 0 to 4. Water is element 0 and becomes buildable, while the periodic tower
    // still lacks the sixth.
    for (int e = 0; e < 5; ++e) ZorLogic::GainElement(e);
    EXPECT_EQ(BuildRules::Refusal(kWater), "");
    EXPECT_EQ(BuildRules::Refusal(kPeriodic), BuildRules::kPeriodicNeedsAll) << "five of six";
    ZorLogic::GainElement(5);
    EXPECT_TRUE(BuildRules::Usable(kPeriodic));
    // The two IDs just outside the valid range of 0 to 8.
    for (int id : {-1, kPeriodic + 1}) {
        EXPECT_FALSE(BuildRules::Offered(id)) << id;
        EXPECT_EQ(BuildRules::Refusal(id), BuildRules::kUnknownID) << id;
    }
}

TEST_F(BuildRulesTest, CampaignLevelsLeaveButtonsOut) {
    Start(1);  // basic towers only
    EXPECT_TRUE(BuildRules::Usable(kArrow));
    EXPECT_FALSE(BuildRules::Offered(kWater));
    EXPECT_EQ(BuildRules::Refusal(kWater), BuildRules::kElementNotAllowed);
    EXPECT_FALSE(BuildRules::Offered(kPeriodic));
    EXPECT_EQ(BuildRules::Refusal(kPeriodic), BuildRules::kPeriodicNotAllowed);
    // Called by hand to clear the first match before a second starts in the same test. The
    // framework calls it again at the end, so it must bear repeating.
    TearDown();

    Start(2);  // element towers of the one element given, never the periodic tower
    const int owned = OwnedElement();
    ASSERT_GE(owned, 0);
    // An element's button ID is 2 plus its index: element 0 is button 2 (Water), element 5 is
    // button 7 (Darkness).
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(BuildRules::Refusal(kWater + e), e == owned ? "" : BuildRules::kElementNotOwned)
            << e;
    // Owning all six does not lift the level's limit, so the reason stays "not allowed" and does
    // not turn into "needs all".
    for (int e = 0; e < 6; ++e) ZorLogic::GainElement(e);
    EXPECT_EQ(BuildRules::Refusal(kPeriodic), BuildRules::kPeriodicNotAllowed);
}

}  // namespace
