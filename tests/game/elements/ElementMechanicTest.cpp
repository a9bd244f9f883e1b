// The element hit mechanics of the tower types that carry rules: floods per splashed
// creep, the Runic burst, the Darkness transfer, the Life counter, the Money bounty, Quake's
// roll, and the Flame towers' burning effect.
#include "game/combat/AttackInstance.h"
#include "game/combat/CombatLog.h"
#include "game/towers/effects/ParticleSystem.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "tests/game/elements/ElementFixture.h"

namespace {

using M = Zorvat::ZorTowerMechanicManager;
using Zorvat::AttackInstance;
using Zorvat::TowerEffectKind;
using Zorvat::ZorTowerEffect;

class ElementMechanicTest : public ElementFixture {
  protected:
    static constexpr float kFireOnComposite = 0.9f;

    void SetUp() override {
        ElementFixture::SetUp();
        BootElements();
    }

    // One attack instance of `tower` landing on `c`, as a shot or a splash delivers it.
    static void Hit(UnitTower* tower, UnitCreep* c, bool mainTarget = true) {
        AttackInstance a;
        a.srcUnit = tower;
        a.tgtUnit = c;
        a.isMainTarget = mainTarget;
        a.impactPoint = c->transform()->position();
        a.Process();
        c->ApplyEffect(a);
    }
};

TEST_F(ElementMechanicTest, ASplashOfFiveCreepsStartsFiveFloods) {
    UnitTower* t = Tower(TowerType::Flooding, 1, 5, 50);
    t->damage = 1;
    std::vector<UnitCreep*> creeps;
    for (int i = 0; i < 5; ++i) creeps.push_back(Creep({i * 10.f, 0, 0}));
    for (UnitCreep* c : creeps) Hit(t, c, c == creeps.front());
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flooding), 5);
    Seconds(4.1);
    // Each creep: the hit, then four ticks of its own flood (the others are 10 units away).
    for (UnitCreep* c : creeps) EXPECT_FLOAT_EQ(c->HP, 1000 - 1 - 4 * 5.f);
    EXPECT_EQ(LogCount("Flooding-effect (lvl1)"), 20);
    Seconds(1);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flooding), 0);  // gone by themselves
}

TEST_F(ElementMechanicTest, ARunicBurstHitsEachOfThreeCreepsStandingTogetherThreeTimes) {
    UnitTower* t = Tower(TowerType::Runic, 1, 0, 50);
    t->damage = 40;
    t->aoeRadius = 50;
    std::vector<UnitCreep*> creeps = {Creep({0, 0, 0}), Creep({0.2f, 0, 0}), Creep({0, 0, 0.2f})};
    M::RunicTowerHit(t, creeps[0]->transform()->position(), creeps[0]);
    for (UnitCreep* c : creeps) EXPECT_FLOAT_EQ(c->HP, 1000 - 3 * 20.f);
    EXPECT_EQ(sounds, 1);
}

// In play the combat log is off and a burst's attacks are landed directly; with the log on each
// is an attack instance. On two equal crowds of 40 (80 creeps: queried through the grid) with
// every damage type, amplified, invincible and dying creeps, both land exactly the same.
TEST_F(ElementMechanicTest, ARunicBurstLandsTheSameWithTheCombatLogOff) {
    auto crowd = [this](float x) {
        std::vector<UnitCreep*> cs;
        for (int i = 0; i < 40; ++i) {
            UnitCreep* c = Creep({x + (i % 7) * 0.3f, 0, (i / 7) * 0.3f}, i % 9 == 4 ? 30 : 1000);
            c->armorType = i % 7;
            if (i % 5 == 1) c->incantationBuff1 = 5;
            if (i % 6 == 2) c->CorrosionBuff2 = 5;
            c->invincible = i == 20;
            cs.push_back(c);
        }
        return cs;
    };
    auto runic = [](float x) {
        UnitTower* t = Tower(TowerType::Runic, 1, 0, 50, 0.1f, {x, 0, 0});
        t->damage = 40;
        t->aoeRadius = 50;
        t->damageType = 3;
        return t;
    };
    const std::vector<UnitCreep*> logged = crowd(0), quiet = crowd(200);
    UnitTower* a = runic(0);
    UnitTower* b = runic(200);
    M::RunicTowerHit(a, logged[0]->transform()->position(), logged[0]);
    Zorvat::CombatLog::capture = false;
    M::RunicTowerHit(b, quiet[0]->transform()->position(), quiet[0]);
    Zorvat::CombatLog::capture = true;
    for (size_t i = 0; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i]->HP, quiet[i]->HP) << "creep " << i;
        EXPECT_EQ(logged[i]->dead, quiet[i]->dead) << "creep " << i;
    }
    EXPECT_EQ(quiet[20]->HP, 1000.f);  // invincible
    EXPECT_LT(quiet[0]->HP, 1000.f);
    EXPECT_EQ(a->stats.damageDealt, b->stats.damageDealt);
    EXPECT_EQ(a->stats.kills, b->stats.kills);
    EXPECT_GT(a->stats.kills, 0);
}

TEST_F(ElementMechanicTest, DarknessTransfersWhatTheKillLeftOverOnlyWithANeighbour) {
    UnitTower* t = Tower(TowerType::Darkness, 1, 0, 100);
    UnitCreep* alone = Creep({0, 0, 0}, 40);
    M::DarknessTowerHit(t, {}, alone, 100);
    Seconds(1);
    EXPECT_EQ(LogCount("Darkness-Overkill"), 0);

    UnitCreep* victim = Creep({10, 0, 0}, 40);
    UnitCreep* other = Creep({10.5f, 0, 0}, 1000);
    M::DarknessTowerHit(t, {}, victim, 100);
    M::DarknessTowerHit(t, {}, victim, 30);  // not an overkill
    Seconds(1);
    EXPECT_FLOAT_EQ(other->HP, 1000 - 40.f);
    EXPECT_EQ(LogCount("Darkness-Overkill (lvl1)"), 1);
}

TEST_F(ElementMechanicTest, LifeTowersShareOneCounterAndStopAtFiftyLives) {
    UnitTower* a = Tower(TowerType::Life, 3);
    UnitTower* b = Tower(TowerType::Life, 3);
    Ctl().playerLife = 10;
    M::LifeTowerKill(a, {});
    EXPECT_EQ(M::lifeTowerCounter, 30);
    M::LifeTowerKill(b, {});
    EXPECT_EQ(M::lifeTowerCounter, 0);
    EXPECT_EQ(Ctl().playerLife, 11);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Life), 1);
    M::LifeTowerKill(Tower(TowerType::Life, 2), {});
    EXPECT_EQ(M::lifeTowerCounter, 15);  // the remainder is kept
    Ctl().playerLife = 50;
    M::LifeTowerKill(a, {});
    EXPECT_EQ(M::lifeTowerCounter, 15);
    EXPECT_EQ(Ctl().playerLife, 50);
}

TEST_F(ElementMechanicTest, MoneyBountyIsRoundedHalfToEven) {
    struct Row {
        int level, bounty, expected;
    };
    for (const Row& r : {Row{1, 5, 6}, Row{2, 10, 13}, Row{3, 10, 13}, Row{2, 15, 20}, Row{1, 0, 0},
                         Row{2, 5, 6}}) {
        UnitCreep* c = Creep();
        c->valueRsc = {r.bounty, 0};
        M::MoneyTowerKill(Tower(TowerType::Money, r.level), {}, c);
        EXPECT_EQ(c->valueRsc[0], r.expected) << r.level << " " << r.bounty;
    }
    // Each processed attack that predicts a kill multiplies again.
    UnitCreep* c = Creep({}, 1);
    c->valueRsc = {10, 0};
    UnitTower* t = Tower(TowerType::Money, 1);
    t->damage = 100;
    for (int i = 0; i < 2; ++i) {
        AttackInstance a;
        a.srcUnit = t;
        a.tgtUnit = c;
        a.Process();
    }
    EXPECT_EQ(c->valueRsc[0], 14);  // 10 → 12 → 14.4
}

TEST_F(ElementMechanicTest, QuakeRollsOncePerCreepHit) {
    UnitTower* t = Tower(TowerType::Quake, 1, 1, 50, 0.1f, {0, 0, 0});
    t->damage = 0;
    std::vector<UnitCreep*> four;
    for (int i = 0; i < 4; ++i) four.push_back(Creep({0.1f * i, 0, 0}, 1e6f));
    const int rolls = 200;
    for (int i = 0; i < rolls / 4; ++i)
        for (UnitCreep* c : four) Hit(t, c, c == four.front());
    // Every shock hits all four; about half of the 200 hits shock.
    const float shocks = 1e6f - four[0]->HP;
    EXPECT_GT(shocks, 70);
    EXPECT_LT(shocks, 130);
    EXPECT_EQ(sounds, static_cast<int>(shocks));
    for (UnitCreep* c : four) EXPECT_FLOAT_EQ(c->HP, four[0]->HP);
}

TEST_F(ElementMechanicTest, ThreeFlameTowersInASecondBurnThroughOneEffect) {
    UnitCreep* c = Creep({0, 0, 0}, 1e6f);
    UnitCreep* near = Creep({1, 0, 0}, 1e6f);
    std::vector<UnitTower*> towers;
    for (int i = 0; i < 3; ++i) {
        towers.push_back(Tower(TowerType::Flame, 1));
        towers.back()->damage = 10;
    }
    for (UnitTower* t : towers) {
        M::FlameTowerHit(t, {}, c);
        Seconds(0.3);
    }
    Zorvat::ZorFlameDebuffEffect* eff = c->flameEffect.Get();
    ASSERT_NE(eff, nullptr);
    EXPECT_EQ(eff->towerCount, 3);
    EXPECT_FLOAT_EQ(eff->pSystem->emissionRate, 105.f);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flame), 1);
    // The last source's fifth tick comes 5 s after its hit; the effect goes with it.
    Seconds(4.2);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flame), 1);
    Seconds(0.5);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flame), 0);
    EXPECT_EQ(c->flameEffect.Get(), nullptr);
    // As Fire (0.9 against composite armour), on every creep near the flame.
    EXPECT_FLOAT_EQ(1e6f - near->HP, 3 * 5 * 10 * kFireOnComposite);
    EXPECT_EQ(LogCount("Flame-effect (lvl ?)"), 2 * 15);
}

TEST_F(ElementMechanicTest, ABurningCreepThatDiesLeavesItsFlameBurningWhereItFell) {
    UnitCreep* c = Creep({0, 0, 0}, 100);
    UnitTower* t = Tower(TowerType::Flame, 1);
    t->damage = 10;
    M::FlameTowerHit(t, {}, c);
    engine::GameObject* flame = c->flameEffect->gameObject();
    Seconds(1.5);
    c->ApplyDamage(1000, 0, "test", nullptr);
    EXPECT_EQ(flame->transform().parent(), nullptr);
    UnitCreep* passer = Creep({0.5f, 0, 0}, 1000);
    Seconds(3.6);  // ticks at 2, 3, 4 and 5 s after the hit
    EXPECT_FLOAT_EQ(passer->HP, 1000 - 4 * 10 * kFireOnComposite);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Flame), 0);
}

TEST_F(ElementMechanicTest, FireBurnsTheMainTargetThreeTimesAndBurnsStack) {
    UnitCreep* c = Creep({}, 1000);
    UnitTower* t = Tower(TowerType::Fire, 2, 7);
    t->damage = 0;
    Hit(t, c, true);
    Hit(t, c, false);  // a splash: no burn
    Seconds(0.5);
    Hit(t, c, true);
    EXPECT_EQ(c->fireTowerHit, 2);
    Seconds(3.1);
    EXPECT_FLOAT_EQ(c->HP, 1000 - 6 * 7.f);
    EXPECT_EQ(LogCount("Fire-Blaze (lvl2)"), 6);
}

TEST_F(ElementMechanicTest, EarthAftershockHitsAroundTheImpactHalfASecondLater) {
    UnitTower* t = Tower(TowerType::Earth, 1, 0, 100);
    t->damage = 30;
    t->abilityEffectMultiplier = 0.5f;
    UnitCreep* c = Creep({5, 0, 0});
    M::EarthTowerHit(t, {5, 0, 0}, nullptr);
    Seconds(0.45);
    EXPECT_FLOAT_EQ(c->HP, 1000.f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(c->HP, 1000 - 15.f);
    EXPECT_EQ(LogCount("Earth-Aftershock (lvl1)"), 1);
}

TEST_F(ElementMechanicTest, HitsPutTheirTowersDebuffOnTheCreep) {
    UnitCreep* c = Creep({}, 1e6f);
    Hit(Tower(TowerType::Muck, 1), c);
    Hit(Tower(TowerType::Corrosion, 2, 1), c, false);
    Hit(Tower(TowerType::FlameThrower, 1), c);
    EXPECT_GT(c->muckBuff1, 0.f);
    EXPECT_GT(c->CorrosionBuff2, 0.f);
    EXPECT_EQ(sounds, 0);  // Corrosion's sound is for the main target only
    EXPECT_EQ(c->flameThrowerBuffList.size(), 1u);
    // A later attack carries the amplification: base 100 + 45 from the level-2 corrosion.
    UnitTower* arrow = Tower(TowerType::Arrow, 1);
    arrow->damage = 100;
    AttackInstance a;
    a.srcUnit = arrow;
    a.tgtUnit = c;
    a.Process();
    EXPECT_FLOAT_EQ(a.damage, 145.f);
}

}  // namespace
