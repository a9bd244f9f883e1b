// The abilities that run while a creep lives: Fast, Mechanical, Regen and TimeLapse.
#include <gtest/gtest.h>

#include "tests/game/waves/CreepFixture.h"

namespace {

class CreepAbilityTest : public CreepFixture {};

TEST_F(CreepAbilityTest, FastBoostsForOneSecondInFourAndTheSlowStillApplies) {
    BootCreeps();
    engine::GameObject* ind = nullptr;
    UnitCreep* c = SpawnCreep([&](UnitCreep& u) {
        u.fast = true;
        ind = AttachIndicator(&u);
    });
    c->muckBuff1 = 100;  // a level-1 slow: 0.88
    Seconds(2.9);
    EXPECT_FLOAT_EQ(c->agent->speed, 0.88f * 4);
    EXPECT_FALSE(ind->activeSelf());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(c->GetMoveSpeed(), 2.5f * 0.88f * 4);
    EXPECT_FLOAT_EQ(c->agent->speed, 2.5f * 0.88f * 4);
    EXPECT_TRUE(ind->activeSelf());
    Seconds(0.7);
    EXPECT_FLOAT_EQ(c->agent->speed, 0.88f * 4);
    EXPECT_FALSE(ind->activeSelf());
    Seconds(3);  // the second boost, 7 s to 8 s
    EXPECT_FLOAT_EQ(c->zorFastCreepSpeedMultiplier, 2.5f);
}

TEST_F(CreepAbilityTest, SlowFactorsMultiplyAcrossKindsButNotAcrossLevels) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    struct Row {
        float muck1, nova1, nova2, root2;
        float factor;
    };
    for (const Row& r :
         {Row{0, 0, 0, 0, 1.f}, Row{5, 0, 0, 0, 0.88f}, Row{5, 0, 3, 0, 0.88f * 0.72f},
          Row{0, 3, 3, 0, 0.72f}, Row{5, 3, 3, 5, 0.88f * 0.72f * 0.72f}}) {
        c->muckBuff1 = r.muck1;
        c->novaBuff1 = r.nova1;
        c->novaBuff2 = r.nova2;
        c->rootBuff2 = r.root2;
        EXPECT_FLOAT_EQ(c->GetTowerZorSpeedBuff(), r.factor);
    }
    // Timers run down each frame and keep going below zero.
    c->muckBuff1 = 0.5f;
    c->novaBuff1 = c->novaBuff2 = c->rootBuff2 = 0;
    Seconds(1);
    EXPECT_LT(c->muckBuff1, 0.f);
    EXPECT_FLOAT_EQ(c->GetTowerZorSpeedBuff(), 1.f);
}

TEST_F(CreepAbilityTest, MechanicalIsInvincibleThreeSecondsInEveryNine) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) { u.mechanical = true; });
    // Record the frames at which the invincible phase switches.
    std::vector<double> switches;
    bool was = c->IsInvincible();
    const double start = engine::Time::time;
    while (engine::Time::time - start < 25) {
        Frames(1);
        if (c->IsInvincible() != was) {
            was = c->IsInvincible();
            switches.push_back(engine::Time::time - start);
        }
    }
    ASSERT_GE(switches.size(), 4u);
    EXPECT_LE(switches[0], 6.05);  // the first phase starts within six seconds
    EXPECT_NEAR(switches[1] - switches[0], 3, 0.05);
    EXPECT_NEAR(switches[2] - switches[1], 6, 0.05);
    EXPECT_NEAR(switches[3] - switches[2], 3, 0.05);
}

TEST_F(CreepAbilityTest, RegenHealsTwoAndAHalfPercentASecondUntilFull) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) { u.regen = true; });
    c->HP = 50;
    Frames(2);
    EXPECT_FLOAT_EQ(c->HP, 52.5f);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(c->HP, 55.f);
    Seconds(25);
    EXPECT_FLOAT_EQ(c->HP, 100.f);
    EXPECT_FLOAT_EQ(c->healedAmount, 50.f);
}

TEST_F(CreepAbilityTest, RegenNeverHealsMoreThanFullHPInOneLifeAndStartsAfreshFromThePool) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) { u.regen = true; });
    SpawnCreep();  // takes the pool's other idle creep, so c comes back below
    // Knocked down again and again: 2.5 per second adds up to 100 and then stops for good.
    for (int i = 0; i < 50; ++i) {
        c->HP = 10;
        Seconds(1);
    }
    EXPECT_FLOAT_EQ(c->healedAmount, 100.f);
    c->HP = 10;
    Seconds(3);
    EXPECT_FLOAT_EQ(c->HP, 10.f);

    // Back to the pool and out again: a new life with nothing healed.
    Zorvat::ObjectPoolManager::Unspawn(c->thisObj);
    UnitCreep* again = SpawnCreep([](UnitCreep& u) { u.regen = true; });
    ASSERT_EQ(again, c);
    EXPECT_FLOAT_EQ(again->healedAmount, 0.f);
    again->HP = 50;
    Frames(2);
    EXPECT_FLOAT_EQ(again->HP, 52.5f);
}

TEST_F(CreepAbilityTest, TimeLapseGoesBackToTheOldestSnapshotOnce) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) {
        u.timeLapse = true;
        AttachIndicator(&u);
    });
    const glm::vec3 spawnPos = c->thisT->position();
    Seconds(1.5);
    ASSERT_GT(Dist(c->thisT->position(), spawnPos), 4.f);
    EXPECT_EQ(c->timeLapseList.size(), 16u);  // the one at Init and one every 0.1 s
    c->HP = 30;                               // what the hit that triggers it leaves
    c->TimeLapse();
    EXPECT_TRUE(c->timeLapsed);
    EXPECT_EQ(c->thisT->position(), spawnPos);
    EXPECT_FLOAT_EQ(c->HP, 100.f);
    EXPECT_EQ(c->waypointID, 1);
    EXPECT_EQ(c->agent->destination(), points[1]);
    EXPECT_EQ(c->abIndicatorT, nullptr);
    // Once per life; the history stops growing.
    const size_t held = c->timeLapseList.size();
    Seconds(1);
    c->HP = 10;
    c->TimeLapse();
    EXPECT_FLOAT_EQ(c->HP, 10.f);
    EXPECT_EQ(c->timeLapseList.size(), held);
}

TEST_F(CreepAbilityTest, TimeLapseKeepsTheLatestThirtySnapshots) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) {
        u.timeLapse = true;
        u.moveSpeed = 1;
    });
    Seconds(5);
    ASSERT_EQ(c->timeLapseList.size(), 30u);
    // About three seconds of history: the oldest is where the creep was at about 2.1 s, on its
    // way to waypoint 1; now it is a unit past it, heading for waypoint 2.
    EXPECT_EQ(c->waypointID, 2);
    const glm::vec3 then = c->timeLapseList.front().pos;
    EXPECT_NEAR(then.z, 2.1f, 0.1f);
    c->TimeLapse();
    EXPECT_EQ(c->thisT->position(), then);
    EXPECT_EQ(c->waypointID, 1);
}

}  // namespace
