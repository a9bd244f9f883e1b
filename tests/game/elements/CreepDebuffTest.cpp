// The creep side of the tower debuffs: durations, stacking and refreshing, what each deals, what
// the amplifiers add to an attack, and the clearing at death.
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "game/waves/CreepDebuffMarks.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "tests/game/elements/ElementFixture.h"

namespace {

using Zorvat::TowerEffectKind;
using Zorvat::ZorTowerEffect;

// Applies tower debuffs to creeps, moves the simulated clock on and checks timers, HP, damage log
// entries and visual marks. The fixture boots the element game first, and the helpers then supply
// creeps and towers whose level, damage and effect values drive each debuff. Some debuffs restart
// on a second hit, some ignore it and some stack, so the tests pair towers with clearly different
// values to show which one counted. Death is the other path: it must clear timers and marks at
// once, and routines still waiting must then find nothing to do.
class CreepDebuffTest : public ElementFixture {
  protected:
    void SetUp() override {
        ElementFixture::SetUp();
        BootElements();
    }
};

TEST_F(CreepDebuffTest, SlowsLastTheirTimeAndAFreshApplicationRestartsThem) {
    UnitCreep* c = Creep();
    UnitTower* l1 = Tower(TowerType::Muck, 1);
    UnitTower* l2 = Tower(TowerType::Nova, 2);
    c->ApplyMuckBuff(l1);
    c->ApplyNovaBuff(l2);
    // Different slows multiply rather than add: 0.88 × 0.72 leaves about 0.63 of the speed.
    EXPECT_FLOAT_EQ(c->GetTowerZorSpeedBuff(), 0.88f * 0.72f);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Slowed), 1);  // one shared mark
    Seconds(2);
    // The first Nova would have ended at 3 s. Restarted at 2 s it runs to 5 s, so the check at 4.5
    // s passes only if the timer was really renewed.
    c->ApplyNovaBuff(l2);  // restarts at 3 s
    Seconds(2.5);
    EXPECT_GT(c->novaBuff2, 0.f);  // 4.5 s after the first Nova
    EXPECT_GT(c->muckBuff1, 0.f);
    Seconds(1);  // Muck's 5 s are over, Nova's restarted 3 s too
    EXPECT_LE(c->muckBuff1, 0.f);
    EXPECT_LE(c->novaBuff2, 0.f);
    EXPECT_FLOAT_EQ(c->GetTowerZorSpeedBuff(), 1.f);
    Frames(1);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Slowed), 0);

    // WindStorm lasts a second; a level-3 tower sets no timer but still marks the creep.
    c->ApplyWindStormBuff(Tower(TowerType::Windstorm, 1));
    EXPECT_FLOAT_EQ(c->windStormBuff1, 1.f);
    c->ApplyMuckBuff(Tower(TowerType::Muck, 3));
    EXPECT_LE(c->muckBuff1, 0.f);
    EXPECT_LE(c->muckBuff2, 0.f);
}

TEST_F(CreepDebuffTest, RootIsNeitherRefreshedNorStackedAndTicksFiveTimes) {
    UnitCreep* c = Creep();
    UnitTower* t = Tower(TowerType::Roots, 2, 10);
    c->ApplyRootBuff(t);
    // This tower differs in level and damage, so any influence would show: in rootBuff1, in the
    // sound count, in the lvl1 log entries or as ticks of 50 instead of 10.
    c->ApplyRootBuff(Tower(TowerType::Roots, 1, 50));  // ignored while the root runs
    EXPECT_FLOAT_EQ(c->rootBuff2, 5.f);
    EXPECT_FLOAT_EQ(c->rootBuff1, 0.f);
    EXPECT_EQ(sounds, 1);
    Seconds(6);
    EXPECT_FLOAT_EQ(c->HP, 1000 - 5 * 10);
    EXPECT_EQ(LogCount("Root-effect (lvl2)"), 5);
    EXPECT_EQ(LogCount("Root-effect (lvl1)"), 0);
}

TEST_F(CreepDebuffTest, CorrosionIgnoresASecondTowerUntilItEndsAndAmplifiesAttacks) {
    UnitCreep* c = Creep();
    c->ApplyCorrosionBuff(Tower(TowerType::Corrosion, 1, 10));
    c->ApplyCorrosionBuff(Tower(TowerType::Corrosion, 2, 100));  // adds nothing
    // The first tower's 15% gives 30 on an attack of 200. Had the level 2 tower replaced it, the
    // result would be 90.
    EXPECT_FLOAT_EQ(c->GetCorrosionDamageAddition(200), 200 * 0.15f);
    // The corrosion amplifies its own ticks as well, so each takes 11.5 and seven leave 919.5. The
    // extra half second shows that no eighth tick follows.
    Seconds(7.5);
    // Seven ticks of 10 + 10 × 0.15, all inside the seven seconds.
    EXPECT_NEAR(c->HP, 1000 - 7 * 11.5f, 1e-3);
    EXPECT_EQ(LogCount("Corrosion-effect (lvl1)"), 7);
    EXPECT_FLOAT_EQ(c->GetCorrosionDamageAddition(200), 0.f);
    c->ApplyCorrosionBuff(Tower(TowerType::Corrosion, 2, 100));  // a new corrosion
    EXPECT_FLOAT_EQ(c->GetCorrosionDamageAddition(200), 200 * 0.45f);
}

TEST_F(CreepDebuffTest, IncantationAddsMostToACreepAloneOrWithOneNeighbour) {
    UnitCreep* c = Creep({0, 0, 0});
    c->ApplyIncantationBuff(Tower(TowerType::Incantation, 1));
    EXPECT_FLOAT_EQ(c->incantationBuff1, 15.f);
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 118.f);  // alone: a count of one
    UnitCreep* near = Creep({1, 0, 0});                            // within 150 + 75 units
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 118.f);
    Creep({0, 0, 1});
    // The creep itself is counted, so two neighbours make three, and the value for an attack of
    // 100 drops from 118 to 110.
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 110.f);
    c->ApplyIncantationBuff(Tower(TowerType::Incantation, 2));
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 123.f);
    // Moving this neighbour out of reach leaves a count of two, which brings back the higher
    // value: 148 instead of 123.
    near->transform()->SetPosition({50, 0, 0});
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 148.f);
    // Neighbours are counted again after one dies within the same frame.
    UnitCreep* third = Creep({0, 0, -1});
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 123.f);
    // No frame runs between the death and the next check, so a neighbour count kept for the whole
    // frame would still give 123.
    third->ApplyDamage(1e9f, 0, "test", nullptr);
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 148.f);
    Seconds(15.1);
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 0.f);
}

TEST_F(CreepDebuffTest, PolarTakesABiteAndGivesItBackWithoutACap) {
    UnitCreep* c = Creep({}, 1000);
    c->ApplyPolarBuff(Tower(TowerType::Polar, 1, 0, 100, 0.1f));
    EXPECT_FLOAT_EQ(c->HP, 900.f);
    EXPECT_EQ(c->polarBuff, 1);
    EXPECT_EQ(LogCount("polar debuff"), 1);
    c->HP = c->fullHP;  // regenerated to full meanwhile
    Seconds(15.1);
    // The bite of 100 is added to an already full 1000, so HP ends above fullHP. Clamping the
    // restore would break this.
    EXPECT_FLOAT_EQ(c->HP, 1100.f);
    EXPECT_EQ(c->polarBuff, 0);
    EXPECT_EQ(LogCount("restore polar debuff"), 1);

    // A second bite gives back the first; the first routine's expiry gives back the second.
    c->HP = 1000;
    c->ApplyPolarBuff(Tower(TowerType::Polar, 1, 0, 100, 0.1f));
    Seconds(5);
    // Only one bite is held at a time. The 100 comes back first, 900 to 1000, and then half of
    // that is taken.
    c->ApplyPolarBuff(Tower(TowerType::Polar, 1, 0, 100, 0.5f));
    EXPECT_FLOAT_EQ(c->HP, 500.f);  // (900 + 100) × 0.5 taken
    // This reaches 15.1 s after the first bite but only 10.1 s after the second. The first routine
    // wakes at 15 s and returns the 500 held by then, so the second bite ends early.
    Seconds(10.1);
    EXPECT_FLOAT_EQ(c->HP, 1000.f);
    EXPECT_EQ(c->polarBuff, 0);
}

TEST_F(CreepDebuffTest, JinxCountsEveryHPLostSinceItBeganAndIgnoresASecondCurse) {
    UnitCreep* c = Creep({}, 1000);
    UnitTower* t = Tower(TowerType::Jinx, 1, 0, 100, 0.5f);
    c->ApplyJinxDebuff(t);
    c->ApplyJinxDebuff(Tower(TowerType::Jinx, 2, 0, 100, 5.f));  // ignored
    c->HP -= 200;
    // Ticks come every 2.5 s, and the extra 0.05 s puts each check just past one.
    Seconds(2.55);
    EXPECT_FLOAT_EQ(c->HP, 800 - 100.f);  // 200 × 0.5
    Seconds(2.5);
    EXPECT_FLOAT_EQ(c->HP, 700 - 150.f);  // (1000 − 700) × 0.5
    Seconds(2.5);
    // The curse's own damage counts as lost HP, so the ticks grow: 1000 − 550 is 450, and half of
    // it is 225, leaving 325.
    EXPECT_FLOAT_EQ(c->HP, 550 - 225.f);
    EXPECT_FALSE(c->jinxed);
    EXPECT_EQ(LogCount("Jinx-effect (lvl1)"), 3);
}

TEST_F(CreepDebuffTest, NapalmStacksExplodeAtDeathWithTheFirstTowersValues) {
    UnitCreep* c = Creep({0, 0, 0}, 100);
    UnitCreep* n1 = Creep({1, 0, 0});
    UnitCreep* far = Creep({20, 0, 0});
    UnitTower* first = Tower(TowerType::FlameThrower, 1, 7, 100);
    c->ApplyFlameThrowerBuff(first);
    c->ApplyFlameThrowerBuff(Tower(TowerType::FlameThrower, 2, 50, 100));
    c->ApplyFlameThrowerBuff(first);
    EXPECT_EQ(c->flameThrowerBuffList.size(), 3u);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::FlameThrower), 1);
    c->ApplyDamage(1000, 0, "test", nullptr);
    // Three stacks at the first tower's 7 take 21. Adding up each tower's own damage would take 7
    // + 50 + 7 = 64.
    EXPECT_FLOAT_EQ(n1->HP, 1000 - 3 * 7.f);
    EXPECT_FLOAT_EQ(far->HP, 1000.f);
    EXPECT_EQ(LogCount("FlameThrower-Death-effect (lvl1)"), 1);
    EXPECT_TRUE(c->FlameThrowerTowers.empty());
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::FlameThrower), 0);
}

TEST_F(CreepDebuffTest, PendingGeyserExplosionsAllGoOffAtDeath) {
    UnitCreep* c = Creep({0, 0, 0}, 100);
    UnitCreep* n = Creep({1, 0, 0});
    UnitTower* t = Tower(TowerType::Geyser, 1, 20, 100);
    // A hit starts an explosion only by chance, so the loop repeats until two are pending. The
    // limit keeps a broken roll from looping forever.
    int tries = 0;
    while (c->GeyserTowerList.size() < 2 && tries++ < 64) c->ApplyGeyserBuff(t);
    ASSERT_EQ(c->GeyserTowerList.size(), 2u);
    EXPECT_LT(tries, 64);
    c->ApplyDamage(1000, 0, "test", nullptr);
    EXPECT_FLOAT_EQ(n->HP, 1000 - 2 * 20.f);
    EXPECT_TRUE(c->GeyserTowerList.empty());
    // A routine that exploded again on waking would take the neighbour below 960.
    Seconds(2);  // the pending routines wake and find their explosions gone
    EXPECT_FLOAT_EQ(n->HP, 1000 - 2 * 20.f);
}

TEST_F(CreepDebuffTest, GeyserExplodesOnAboutHalfTheHitsAfterASecondAndAHalf) {
    UnitCreep* c = Creep({0, 0, 0}, 1e6f);
    UnitTower* t = Tower(TowerType::Geyser, 1, 1, 100);
    for (int i = 0; i < 200; ++i) c->ApplyGeyserBuff(t);
    const size_t pending = c->GeyserTowerList.size();
    // An even chance gives about 100 of 200. The wide bounds leave room for random spread while
    // still catching a roll that always or never succeeds.
    EXPECT_GT(pending, 70u);
    EXPECT_LT(pending, 130u);
    Seconds(1.4);
    EXPECT_FLOAT_EQ(c->HP, 1e6f);
    Seconds(0.2);
    // Each explosion also hits its carrier for 1, so the HP lost equals the number of pending
    // explosions.
    EXPECT_FLOAT_EQ(c->HP, 1e6f - static_cast<float>(pending));
    EXPECT_TRUE(c->GeyserTowerList.empty());
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Geyser), 0);
}

TEST_F(CreepDebuffTest, FireTintStaysRedUntilTheLastHitEnds) {
    UnitCreep* c = Creep();
    const engine::Color red(255, 0, 0, 255), white(255, 255, 255, 255);
    c->FireTowerHit();
    Seconds(2);
    c->FireTowerHit();
    EXPECT_EQ(c->fireTowerHit, 2);
    // At 3.5 s the first hit has ended and the second, made at 2 s, has not. The tint therefore
    // has to follow a count; a plain flag would have been cleared by the first ending.
    Seconds(1.5);
    EXPECT_EQ(c->fireTowerHit, 1);
    EXPECT_EQ(c->spAnim->spRenderer.color, red);
    Seconds(2);
    EXPECT_EQ(c->fireTowerHit, 0);
    EXPECT_EQ(c->spAnim->spRenderer.color, white);
}

TEST_F(CreepDebuffTest, DeathClearsEveryDebuffWithoutGivingThePolarBiteBack) {
    UnitCreep* c = Creep({}, 1000);
    c->ApplyPolarBuff(Tower(TowerType::Polar, 1, 0, 100, 0.1f));
    c->ApplyJinxDebuff(Tower(TowerType::Jinx, 1));
    c->ApplyMuckBuff(Tower(TowerType::Muck, 2));
    c->ApplyIncantationBuff(Tower(TowerType::Incantation, 1));
    c->FireTowerHit();
    c->ApplyDamage(10000, 0, "test", nullptr);
    EXPECT_EQ(c->polarBuff, 0);
    EXPECT_FALSE(c->jinxed);
    EXPECT_EQ(c->fireTowerHit, 0);
    EXPECT_FLOAT_EQ(c->GetTowerZorSpeedBuff(), 1.f);
    EXPECT_FLOAT_EQ(c->GetIncantationDamageAddition(100), 0.f);
    for (auto k : {TowerEffectKind::Polar, TowerEffectKind::Jinx, TowerEffectKind::Slowed,
                   TowerEffectKind::DmgAmp})
        EXPECT_EQ(ZorTowerEffect::ActiveCount(k), 0) << Zorvat::TowerEffectKindName(k);
    // The tint routine started before the death still wakes, and must not take the cleared count
    // to -1.
    Seconds(4);  // a Fire tint ending after the death leaves the count at 0
    EXPECT_EQ(c->fireTowerHit, 0);
}

TEST_F(CreepDebuffTest, EachDebuffHasItsMarkInAFixedOrder) {
    UnitCreep* c = Creep();
    auto letters = [c] {
        std::string out;
        for (const Zorvat::DebuffMark& m : Zorvat::DebuffMarksOf(*c)) out += m.letter;
        return out;
    };
    EXPECT_EQ(letters(), "");
    c->ApplyIncantationBuff(Tower(TowerType::Incantation, 1));
    c->ApplyMuckBuff(Tower(TowerType::Muck, 2));
    c->ApplyJinxDebuff(Tower(TowerType::Jinx, 1));
    c->ApplyFlameThrowerBuff(Tower(TowerType::FlameThrower, 1));
    c->FireTowerHit();
    // The debuffs were applied in the order I, M, J, F, H, so the marks follow a fixed order of
    // their own and not the order of application.
    EXPECT_EQ(letters(), "MIJFH");
    Seconds(16);
    EXPECT_EQ(letters(), "F");  // napalm stays for the creep's life
}

}  // namespace
