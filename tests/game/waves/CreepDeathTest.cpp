// The death of a creep: its order, the Healing burst, the Undead rising and the bookkeeping of
// bosses and Swarm children.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/waves/CreepFixture.h"

namespace {

// Kills creeps by calling Dead() directly and checks what the death changes in the creep, the
// wave, the spawner's counts, the gold and the live-creep registry. BootCreeps comes first in each
// test, because TheWave() reads the front of the wave list and that list needs an entry. The setup
// callback of SpawnCreep sets an ability before Init runs. Counts and gold are read after the
// spawns and compared as differences, since SpawnCreep itself raises the active count.
class CreepDeathTest : public CreepFixture {
  protected:
    static bool Registered(UnitCreep* c) {
        for (auto& r : SpawnManager::allCreepList)
            if (r == c) return true;
        return false;
    }
    static Zorvat::Wave& TheWave() { return Spawner().waveList.front(); }
};

TEST_F(CreepDeathTest, DeathRunsInOrderFromTheBurstsToThePool) {
    BootCreeps();
    UnitCreep* healer = SpawnCreep([](UnitCreep& u) {
        u.healing = true;
        AttachIndicator(&u);
    });
    UnitCreep* other = SpawnCreep();
    other->HP = 50;
    // A slow still running, so the exact zero checked after the death comes from the death itself;
    // a timer left alone would run down past zero.
    healer->muckBuff2 = 5;
    Frames(1);
    const int gold = Gold();
    const int active = Spawner().activeUnitCount;

    // What the world looks like when the bounty is paid.
    struct AtBounty {
        bool dead = false, indicatorGone = false;
        float otherHP = 0;
        // -1 tells an event that never fired from a kill count of zero.
        int kills = -1;
        bool registered = false;
    } seen;
    // Paying the bounty raises this event in the middle of Dead(), so the copy shows which steps
    // were already done. After Dead() returns only the end state is left to see.
    Tessik::ResourceManager::onRscChangedE.Subscribe([&](std::vector<int>) {
        seen = {healer->dead, healer->abIndicatorT == nullptr, other->HP, TheWave().killCount,
                Registered(healer)};
    });
    EXPECT_TRUE(healer->Dead(nullptr));

    EXPECT_TRUE(seen.dead);
    EXPECT_TRUE(seen.indicatorGone);
    EXPECT_FLOAT_EQ(seen.otherHP, 75.f);  // healed before the bounty
    EXPECT_EQ(seen.kills, 0);             // counted after it
    EXPECT_TRUE(seen.registered);
    EXPECT_EQ(Gold(), gold + 7);
    EXPECT_EQ(TheWave().killCount, 1);
    EXPECT_EQ(Spawner().activeUnitCount, active - 1);
    EXPECT_FALSE(Registered(healer));
    EXPECT_TRUE(healer->agent->isStopped);
    EXPECT_EQ(healer->muckBuff2, 0.f);

    // Fading, then back to the pool after the fade and a tenth of a second.
    EXPECT_FALSE(healer->Dead(nullptr));
    // The repeated call returns false and pays no second bounty.
    EXPECT_EQ(Gold(), gold + 7);
    // The fade lasts 0.35 s, so the creep leaves about 0.45 s after its death: still active at 0.2
    // s, gone at 0.5 s.
    Seconds(0.2);
    EXPECT_TRUE(healer->thisObj->activeSelf());
    EXPECT_LT(healer->spAnim->spRenderer.color.a, 200);
    Seconds(0.3);
    EXPECT_FALSE(healer->thisObj->activeSelf());
    EXPECT_EQ(healer->thisObj->transform().parent(), Zorvat::ObjectPoolManager::GetOPMTransform());
}

TEST_F(CreepDeathTest, HealingGivesAQuarterOfTheDyingCreepsOwnHPWithinRange) {
    BootCreeps();
    UnitCreep* healer = SpawnCreep([](UnitCreep& u) {
        u.healing = true;
        u.defaultHP = 40;
    });
    // With 1000 full HP, a quarter of the receiver's own HP would be 250, which cannot be mistaken
    // for the 10 that the healer gives.
    auto big = [](UnitCreep& u) { u.defaultHP = 1000; };
    UnitCreep* hurt = SpawnCreep(big);
    UnitCreep* nearlyFull = SpawnCreep(big);
    UnitCreep* far = SpawnCreep(big);
    UnitCreep* deadOne = SpawnCreep(big);
    hurt->HP = 500;
    // 995 + 10 would pass the full HP, so the result must stop at 1000.
    nearlyFull->HP = 995;
    far->HP = 500;
    // The reach is 375 / 64.5, about 5.81 units, so 6 units away lies just outside it; the others
    // still stand at the spawn point with the healer.
    far->agent->Warp({0, 0, -6});  // beyond (300 + 75) / 64.5 world units
    deadOne->HP = -5;
    // Setting the flag by hand leaves the creep in the registry, so the burst has to skip it by
    // its dead flag.
    deadOne->dead = true;
    healer->Dead(nullptr);
    EXPECT_FLOAT_EQ(hurt->HP, 510.f);  // 0.25 x 40, not a quarter of its own
    EXPECT_FLOAT_EQ(nearlyFull->HP, 1000.f);
    EXPECT_FLOAT_EQ(far->HP, 500.f);
    EXPECT_FLOAT_EQ(deadOne->HP, -5.f);
}

TEST_F(CreepDeathTest, UndeadRisesOnceAndPaysOnlyOnTheSecondDeath) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) {
        u.undead = true;
        AttachIndicator(&u);
    });
    int announced = 0;
    // Subscribed after the spawn, so the announcement made by Init is not counted and the single
    // one expected below belongs to the rising.
    UnitCreep::onNewCreepE.Subscribe([&](UnitCreep*) { ++announced; });
    Seconds(0.3);
    const int gold = Gold();
    c->HP = -3;
    EXPECT_TRUE(c->CanBeResurrect());
    EXPECT_FALSE(c->Dead(nullptr));
    EXPECT_TRUE(c->dead);
    EXPECT_TRUE(c->resurrected);
    EXPECT_EQ(c->abIndicatorT, nullptr);
    EXPECT_FALSE(c->CanBeResurrect());
    Seconds(1);
    const glm::vec3 at = c->thisT->position();
    EXPECT_FALSE(c->Dead(nullptr));  // already dead while it rises
    // 2.9 s after the first death it is still down; the further 0.2 s below takes it past the
    // three-second mark.
    Seconds(1.9);
    EXPECT_TRUE(c->dead);
    EXPECT_LT(Dist(c->thisT->position(), at), 0.01f);  // stands still
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(TheWave().killCount, 0);
    EXPECT_TRUE(Registered(c));
    Seconds(0.2);
    EXPECT_FALSE(c->dead);
    // It rises with half of its 100 full HP, whatever negative value the hit left.
    EXPECT_FLOAT_EQ(c->HP, 50.f);
    EXPECT_EQ(c->moveSpeed, 4.f);
    EXPECT_EQ(announced, 1);
    Seconds(0.5);
    EXPECT_GT(Dist(c->thisT->position(), at), 1.f);  // walks on

    // The resurrected flag is still set, so this death is final: it returns true, pays the bounty
    // and counts the kill.
    EXPECT_TRUE(c->Dead(nullptr));
    EXPECT_EQ(Gold(), gold + 7);
    EXPECT_EQ(TheWave().killCount, 1);
}

TEST_F(CreepDeathTest, ASummonedBossLeavesTheRegistryWithoutCountingAKill) {
    BootCreeps();
    UnitCreep* boss = SpawnCreep([](UnitCreep& u) {
        u.isZorBoss = 2;
        u.valueRsc = {0, 0};
    });
    const int active = Spawner().activeUnitCount;
    EXPECT_TRUE(boss->Dead(nullptr));
    EXPECT_FALSE(Registered(boss));
    EXPECT_EQ(TheWave().killCount, 0);
    // SpawnCreep counted the boss as active, and its death leaves that count as it was, unlike the
    // death of an ordinary creep.
    EXPECT_EQ(Spawner().activeUnitCount, active);
}

TEST_F(CreepDeathTest, OfTwoSwarmChildrenOnlyTheSecondDeathCountsAsTheKill) {
    BootCreeps();
    UnitCreep* a = SpawnCreep();
    UnitCreep* b = SpawnCreep();
    // Links the pair in both directions, because the first to die marks its partner, and that mark
    // is what lets the partner's death count as the kill.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        x->swarmChild = true;
        x->swarmPartner = y;
    }
    const int active = Spawner().activeUnitCount;
    const int gold = Gold();
    EXPECT_TRUE(a->Dead(nullptr));
    EXPECT_TRUE(b->swarmPartnerKilled);
    EXPECT_EQ(TheWave().killCount, 0);
    EXPECT_EQ(Spawner().activeUnitCount, active - 1);
    EXPECT_FALSE(Registered(a));
    EXPECT_EQ(Gold(), gold + 7);  // each child pays its bounty
    EXPECT_TRUE(b->Dead(nullptr));
    EXPECT_EQ(TheWave().killCount, 1);
    EXPECT_EQ(Spawner().activeUnitCount, active - 2);
    EXPECT_FALSE(Registered(b));
}

TEST_F(CreepDeathTest, SwarmSplitsIntoTwoLinkedChildrenAtItsSides) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([this](UnitCreep& u) {
        u.swarm = true;
        u.swarmTemplate = creepTpl;
    });
    const int active = Spawner().activeUnitCount;
    const int id = c->instanceID;
    // Current HP differs from full HP here, so the children's 50 can only come from half of 100;
    // half of the current HP would be 20.
    c->HP = 40;
    c->Swarm();
    EXPECT_FALSE(c->thisObj->activeSelf());
    EXPECT_FALSE(Registered(c));
    std::vector<UnitCreep*> kids;
    for (auto& r : SpawnManager::allCreepList)
        if (r && r->swarmChild) kids.push_back(r.Get());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->instanceID, id);
    EXPECT_EQ(kids[1]->instanceID, Spawner().totalSpawnCount);
    // The parent leaves and two children arrive, a net gain of one.
    EXPECT_EQ(Spawner().activeUnitCount, active + 1);
    for (int i = 0; i < 2; ++i) {
        UnitCreep* k = kids[i];
        EXPECT_EQ(k->swarmPartner.Get(), kids[1 - i]);
        EXPECT_FLOAT_EQ(k->fullHP, 50.f);  // half the parent's full HP
        EXPECT_EQ(k->waypointID, 1);
        EXPECT_FALSE(k->swarm);
        // 0.65 to either side of the creep, in the creep's own frame.
        EXPECT_NEAR(glm::length(k->pathDynamicOffset), 0.65f, 1e-4f);
        EXPECT_EQ(k->agent->destination(), points[1] + k->pathDynamicOffset);
    }
    // Equal lengths and a zero sum mean the two offsets point in opposite directions.
    EXPECT_LT(glm::length(kids[0]->pathDynamicOffset + kids[1]->pathDynamicOffset), 1e-5f);
}

}  // namespace
