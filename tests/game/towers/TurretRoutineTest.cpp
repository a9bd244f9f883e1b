// The tower's fire loop: what stops it (construction, stun, no target), the Hail storm rhythm,
// the cooldown floor and the Well reduction of its wait.
#include <vector>

#include "engine/time/Time.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::UnitTower;

class TurretRoutineTest : public TowerFixture {
  protected:
    // Game times of the shots `tower` fires from now on.
    std::vector<double>& RecordShots(UnitTower* tower) {
        UnitTower::onTowerFiredE.Subscribe([this, tower](UnitTower* t) {
            if (t == tower) shots.push_back(engine::Time::time);
        });
        return shots;
    }
    std::vector<double> shots;
};

TEST_F(TurretRoutineTest, AConstructingTowerHoldsItsFireUntilBuilt) {
    int started = 0, completed = 0;
    UnitTower::onConstructionStartE.Subscribe([&](UnitTower*) { ++started; });
    UnitTower::onConstructionCompleteE.Subscribe([&](UnitTower*) { ++completed; });
    Creep({5, 0, 0});
    UnitTower* t = Place(TowerType::Arrow, {}, 1, false);
    EXPECT_EQ(started, 1);
    Seconds(0.5);
    EXPECT_EQ(t->construction, UnitTower::_Construction::Constructing);
    EXPECT_NEAR(t->GetBuildProgress(), 0.5f, 0.05f);
    EXPECT_EQ(t->attackCounter, 0);
    Seconds(0.6);
    EXPECT_EQ(t->construction, UnitTower::_Construction::None);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->GetBuildProgress(), 0.f);
    Frames(3);
    EXPECT_EQ(t->attackCounter, 1);
}

TEST_F(TurretRoutineTest, AStunnedTowerHoldsItsFireAndCountsNothing) {
    UnitTower* t = Place(TowerType::Arrow);
    t->ApplyStun(1.0f);
    Creep({5, 0, 0});
    Seconds(0.9);
    EXPECT_EQ(t->attackCounter, 0);
    Seconds(0.2);
    Frames(3);
    EXPECT_EQ(t->attackCounter, 1);
}

TEST_F(TurretRoutineTest, WaitsFrameByFrameForANewTargetAndFiresAtOnce) {
    UnitTower* t = Place(TowerType::Arrow);
    Creep({5, 0, 0}, 1);  // the first arrow kills it
    Seconds(3);
    EXPECT_EQ(t->attackCounter, 1);
    EXPECT_EQ(t->stats.kills, 1);
    Creep({-5, 0, 0});
    Frames(3);
    EXPECT_EQ(t->attackCounter, 2);
}

TEST_F(TurretRoutineTest, HailStormKeepsTheRhythmAndFiresNoShot) {
    UnitTower* t = Place(TowerType::Hail);
    auto* creep = Creep({5, 0, 0});
    std::vector<double>& fired = RecordShots(t);
    float hpBeforeStorm = 0;
    while (t->attackCounter < 13) Frames(1);
    Seconds(0.4);  // the 13th shot has landed
    hpBeforeStorm = creep->HP;
    while (t->attackCounter < 16) Frames(1);
    // Attack 14 is the storm: 13 shots before it, then shots again from attack 15.
    ASSERT_EQ(fired.size(), 15u);
    EXPECT_EQ(t->stats.shotsFired, 15);
    // Waits end on whole frames; the storm's two waits may each take one frame more.
    const double frame = 1.0 / 60;
    const double beat = fired[12] - fired[11];
    EXPECT_NEAR(beat, t->GetCooldown(), 1.5 * frame);
    EXPECT_NEAR(fired[13] - fired[12], 2 * beat, 1.5 * frame);  // attack 13 to attack 15
    EXPECT_NEAR(fired[14] - fired[13], beat, 1.5 * frame);
    // The storm itself hit the creep (the catalogue's Hail rule, every creep within 1750).
    EXPECT_LT(creep->HP, hpBeforeStorm);
}

TEST_F(TurretRoutineTest, CooldownNeverFallsBelowTheFloor) {
    UnitTower* t = Place(TowerType::Arrow);
    t->cooldown = 0.001f;
    EXPECT_FLOAT_EQ(t->GetCooldown(), 0.05f);
    Creep({5, 0, 0});
    Seconds(1.0);
    EXPECT_GE(t->attackCounter, 14);
    EXPECT_LE(t->attackCounter, 21);

    UnitTower* haste = Place(TowerType::Haste, {3, 0, 3});
    haste->hasteCD = 0.01f;
    EXPECT_FLOAT_EQ(haste->GetCooldown(), 0.05f);
}

TEST_F(TurretRoutineTest, AWellBuffShortensTheWaitUntilItEnds) {
    UnitTower* t = Place(TowerType::Earth);  // cooldown 1
    t->wellBuff = 1;
    t->wellBuffMultiplier = 0.15f;
    std::vector<double>& fired = RecordShots(t);
    Creep({5, 0, 0});
    while (fired.size() < 3) Frames(1);
    EXPECT_NEAR(fired[2] - fired[1], 0.85, 1.5 / 60);
    // The buff ends: noticed at the next attack, which clears both fields.
    t->wellBuffMultiplier = 0;
    while (fired.size() < 5) Frames(1);
    EXPECT_EQ(t->wellBuff, 0.f);
    EXPECT_NEAR(fired[4] - fired[3], 1.0, 1.5 / 60);
}

TEST_F(TurretRoutineTest, EachShotCarriesOneAttackAndCountsIt) {
    UnitTower* t = Place(TowerType::Arrow);
    auto* creep = Creep({5, 0, 0}, 1000);
    Seconds(2.0);
    // Arrow: 60 a shot, composite on composite armour at full strength.
    EXPECT_EQ(t->attackCounter, t->stats.shotsFired);
    EXPECT_GE(t->attackCounter, 3);
    EXPECT_FLOAT_EQ(creep->HP, 1000 - 60.f * static_cast<float>(t->stats.shotsFired));
    EXPECT_DOUBLE_EQ(t->stats.damageDealt, 60.0 * t->stats.shotsFired);
    EXPECT_EQ(t->lastTargetAttacked.Get(), creep);
    EXPECT_GT(t->lastShootTime, 0.f);
}

}  // namespace
