// The path and the walk: waypoints, the lap that costs lives and the reset to the loop point.
#include <gtest/gtest.h>

#include "tests/game/waves/CreepFixture.h"

namespace {

// Checks the waypoint path alone, then creeps walking it, through their waypoint index, position,
// agent destination and the player's lives. The fixture's path is a square with sides of 4 units
// and creeps move at 4 units per second, so each side takes about a second. Finishing a lap costs
// lives and puts the creep back on the loop point. A test that changes loop or loopPoint does so
// before BootCreeps, which builds the path from them.
TEST(PathTDTest, InitKeepsTheLoopPointOnALoopingPath) {
    engine::Engine::Reset();
    engine::SceneManager::RegisterBuilder("Paths", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Paths"));
    struct Row {
        int loopPoint;
        bool loop;
        int expected;
    };
    const std::vector<glm::vec3> pts{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // On a looping path the loop point is clamped to the valid indices 0 to 3, so 9 becomes 3 and
    // -2 becomes 0; without a loop, 9 stays as given.
    for (const Row& row :
         {Row{1, true, 1}, Row{3, true, 3}, Row{9, true, 3}, Row{-2, true, 0}, Row{9, false, 9}}) {
        Zorvat::PathTD* p = Zorvat::PathTD::Create(pts, row.loopPoint, row.loop);
        p->Init();
        EXPECT_EQ(p->GetLoopPoint(), row.expected) << row.loopPoint << " loop " << row.loop;
        EXPECT_EQ(p->GetPathWPCount(), 4);
        EXPECT_EQ(p->GetWPPos(2), glm::vec3(2, 0, 0));
        EXPECT_EQ(p->GetSpawnPoint()->position(), glm::vec3(0, 0, 0));
        EXPECT_EQ(p->GetWP(4), nullptr);
    }
    engine::Engine::Reset();
}

class CreepPathTest : public CreepFixture {};

TEST_F(CreepPathTest, InitHeadsForWaypointOneAtTheMoveSpeed) {
    BootCreeps();
    std::vector<UnitCreep*> announced;
    // Subscribed before the spawn, because the announcement is raised while the creep is being put
    // on the map.
    UnitCreep::onNewCreepE.Subscribe([&](UnitCreep* u) { announced.push_back(u); });
    UnitCreep* c = SpawnCreep();
    EXPECT_EQ(announced, std::vector<UnitCreep*>{c});
    EXPECT_EQ(c->waypointID, 1);
    EXPECT_EQ(c->HP, 100);
    EXPECT_EQ(c->fullHP, 100);
    EXPECT_EQ(c->thisObj->layer, 31);
    Seconds(0.5);
    EXPECT_NEAR(c->thisT->position().z, 2.f, 0.1f);
    EXPECT_EQ(c->agent->speed, 4.f);
}

TEST_F(CreepPathTest, EveryLapCostsTheLifeCostAndRestartsAtTheLoopPoint) {
    BootCreeps();
    std::vector<int> lifeEvents;
    Tessik::GameControl::onLifeE.Subscribe([&](int v) { lifeEvents.push_back(v); });
    UnitCreep* c = SpawnCreep([](UnitCreep& u) { u.lifeCost = 3; });
    // 12 units to the last waypoint at 4 per second.
    Seconds(2.8);
    // 2.8 s at 4 per second is 11.2 of the 12 units, so nothing has been paid yet.
    EXPECT_EQ(Ctl().playerLife, 10);
    bool seen = false;
    // Steps one frame at a time to stop on the frame of the cost; a longer wait would let the
    // creep walk away from the loop point before its position is checked.
    for (int i = 0; i < 60 && !seen; ++i) {
        Frames(1);
        seen = Ctl().playerLife != 10;
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(Ctl().playerLife, 7);
    // The event carries the change in lives, not the lives that remain.
    EXPECT_EQ(lifeEvents, std::vector<int>{-3});
    EXPECT_FALSE(Spawner().waveList.front().cleanWave);
    // Put straight back on waypoint 1, heading for waypoint 2; still on the map.
    EXPECT_LT(Dist(c->thisT->position(), points[1]), 0.1f);
    EXPECT_EQ(c->waypointID, 2);
    EXPECT_TRUE(c->thisObj->activeSelf());
    EXPECT_FALSE(c->dead);
    // The loop is 1 -> 2 -> 3 -> 1: 8 units, so the next cost comes two seconds later.
    Seconds(1.8);
    EXPECT_EQ(Ctl().playerLife, 7);
    Seconds(0.4);
    EXPECT_EQ(Ctl().playerLife, 4);
    EXPECT_EQ(lifeEvents, (std::vector<int>{-3, -3}));
}

TEST_F(CreepPathTest, ThePathOffsetShiftsEveryTargetButNotTheReset) {
    BootCreeps();
    UnitCreep* c = SpawnCreep([](UnitCreep& u) { u.SetPathDynamicOffset({0.5f, 0, 0}); });
    EXPECT_EQ(c->agent->destination(), points[1] + glm::vec3(0.5f, 0, 0));
    for (int i = 0; i < 400 && Ctl().playerLife == 10; ++i) Frames(1);
    EXPECT_EQ(Ctl().playerLife, 9);
    // The reset uses the bare waypoint: a creep put back with its 0.5 offset would fail this 0.1
    // tolerance. The next destination has the offset again.
    EXPECT_LT(Dist(c->thisT->position(), points[1]), 0.1f);
    EXPECT_EQ(c->agent->destination(), points[2] + glm::vec3(0.5f, 0, 0));
}

TEST_F(CreepPathTest, APathThatDoesNotLoopCostsNothingAndKeepsTheCreepAtItsEnd) {
    loop = false;
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    // Six seconds cover 24 units, twice the length of the path, so the creep has long arrived.
    Seconds(6);
    EXPECT_EQ(Ctl().playerLife, 10);
    EXPECT_LT(Dist(c->thisT->position(), points[3]), 0.01f);
    // One past the last index, 3, so no waypoint is left to head for.
    EXPECT_EQ(c->waypointID, 4);
    Seconds(1);
    EXPECT_LT(Dist(c->thisT->position(), points[3]), 0.01f);
}

TEST_F(CreepPathTest, ALoopPointOnTheLastWaypointCostsOnceAndTheCreepStaysThere) {
    loopPoint = 3;
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    Seconds(6);
    // The walk takes about three seconds and the creep then stands on its own loop point for as
    // long again, yet only one life is lost.
    EXPECT_EQ(Ctl().playerLife, 9);
    EXPECT_LT(Dist(c->thisT->position(), points[3]), 0.01f);
}

TEST_F(CreepPathTest, ADeadCreepOnTheLastWaypointFinishesNoLap) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    c->waypointID = 3;
    // Everything else for finishing a lap is in place, with the creep on the last waypoint and
    // heading for it, so only the dead flag holds the cost back.
    c->dead = true;
    c->agent->Warp(points[3]);
    Seconds(1);
    EXPECT_EQ(Ctl().playerLife, 10);
    EXPECT_EQ(c->waypointID, 3);
}

TEST_F(CreepPathTest, NewWaypointIdRedirectsTheCreep) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    c->NewWaypointID(3);
    EXPECT_EQ(c->agent->destination(), points[3]);
    Seconds(0.5);
    // Waypoint 3 lies along +x from the spawn point, so half a second gives x of about 2; on the
    // old heading towards waypoint 1, x would stay at 0.
    EXPECT_GT(c->thisT->position().x, 1.5f);
}

}  // namespace
