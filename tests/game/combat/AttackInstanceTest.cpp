// Computing an attack instance: the damage arithmetic, the streak rules and the kill prediction.
#include <cmath>

#include "game/catalogue/TowerHooks.h"
#include "game/combat/AttackInstance.h"
#include "game/towers/UnitTower.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using combat_test::CombatFixture;
using Zorvat::AttackInstance;
using Zorvat::Unit;
using Zorvat::UnitTower;

class AttackInstanceTest : public CombatFixture {
  protected:
    // The damage function is looked up from the type here, before anything is computed. A test
    // that wants other arithmetic replaces DamageMethod on the returned tower before calling
    // Computed.
    static UnitTower* Tower(_TowerType type, float damage, int damageType = 0) {
        auto* t = Make<UnitTower>("tower");
        t->type = type;
        t->damage = damage;
        t->damageType = damageType;
        t->DamageMethod = Assets::TowerDefinitions::DamageFunctionFor(type);
        return t;
    }
    static Unit* Target(float hp, int armor = 0) {
        Unit* u = Make("creep");
        u->HP = hp;
        u->armorType = armor;
        return u;
    }
    // Process works out the damage, the tower and the kill prediction from the state at this
    // moment, so HP, buffs, counters and the last target all have to be set before this call.
    static AttackInstance Computed(Unit* src, Unit* tgt, bool main = true) {
        AttackInstance a;
        a.srcUnit = src;
        a.tgtUnit = tgt;
        a.isMainTarget = main;
        a.Process();
        return a;
    }
};

TEST_F(AttackInstanceTest, AttackerThatIsNoTowerDealsNothing) {
    // The target has just 1 HP, so even a small amount of damage would have predicted a kill.
    Unit* src = Make("not a tower");
    AttackInstance a = Computed(src, Target(1));
    EXPECT_TRUE(a.processed);
    EXPECT_FALSE(a.srcTower);
    EXPECT_EQ(a.damage, 0);
    EXPECT_FALSE(a.destroy);
}

TEST_F(AttackInstanceTest, BlacksmithBonusThenMatrix) {
    // (10 + 10 × 0.5) × 2: Darkness damage on Water armour.
    UnitTower* t = Tower(_TowerType::Arrow, 10, 6);
    // The buff value only switches the bonus on and does not scale it. If 2 were multiplied in,
    // the result would be (10 + 10 × 2 × 0.5) × 2 = 40 and not 30.
    t->blacksmithBuff = 2;
    t->blacksmithBuffMultiplier = 0.5f;
    t->attackCounter = 17;
    AttackInstance a = Computed(t, Target(1000, 1));
    EXPECT_EQ(a.srcTower.Get(), t);
    EXPECT_FLOAT_EQ(a.damage, 30);
    EXPECT_EQ(a.GetAttackCount(), 17);
    EXPECT_FALSE(a.destroy);
}

TEST_F(AttackInstanceTest, BlacksmithBonusNeedsBothValuesAndSkipsSupportTypes) {
    struct Case {
        _TowerType type;
        float buff, multiplier, expected;
    };
    // With both values set, Arrow goes from 10 to 15, and with either at zero it stays at 10.
    // Well, Blacksmith and Trickery carry the very values that give Arrow its bonus and still deal
    // 10.
    for (const Case c :
         {Case{_TowerType::Arrow, 1, 0.5f, 15}, Case{_TowerType::Arrow, 0, 0.5f, 10},
          Case{_TowerType::Arrow, 1, 0, 10}, Case{_TowerType::Well, 1, 0.5f, 10},
          Case{_TowerType::Blacksmith, 1, 0.5f, 10}, Case{_TowerType::Trickery, 1, 0.5f, 10}}) {
        UnitTower* t = Tower(c.type, 10);
        t->DamageMethod = nullptr;  // plain damage, whatever the type's own function does
        t->blacksmithBuff = c.buff;
        t->blacksmithBuffMultiplier = c.multiplier;
        EXPECT_FLOAT_EQ(Computed(t, Target(1000)).damage, c.expected)
            << Assets::TowerDefinitions::TowerTypeName(c.type);
    }
}

TEST_F(AttackInstanceTest, BaseDamageCarriesTheAvengerFactor) {
    UnitTower* t = Tower(_TowerType::Arrow, 10);
    t->avengerDebuff = 0.81f;
    EXPECT_FLOAT_EQ(Computed(t, Target(1000)).damage, 8.1f);
}

TEST_F(AttackInstanceTest, LightAppliesItsFunctionOnlyOnTheSameTarget) {
    UnitTower* t = Tower(_TowerType::Light, 10);
    t->abilityDamage = 4;
    t->lightCounter = 3;
    Unit* first = Target(1000);
    Unit* second = Target(1000);
    // The last target is set by hand because computing an attack does not move it on: after the
    // shot at the second unit below, the first one still counts as the same target.
    t->lastTargetAttacked = first;
    // A new target: plain damage, and the streak starts again.
    EXPECT_FLOAT_EQ(Computed(t, second).damage, 10);
    EXPECT_EQ(t->lightCounter, 1);
    t->lightCounter = 3;
    // The damage uses the counter as it was before the shot, 10 + 4 × 3 = 22, and only then does
    // the counter rise to 4. The splash hit that follows therefore gives 10 + 4 × 4 = 26.
    EXPECT_FLOAT_EQ(Computed(t, first).damage, 10 + 4 * 3);
    EXPECT_EQ(t->lightCounter, 4);
    // The same target counts for splash hits too.
    EXPECT_FLOAT_EQ(Computed(t, first, false).damage, 10 + 4 * 4);
}

TEST_F(AttackInstanceTest, AtomAppliesItsFunctionOnlyOnTheSameMainTarget) {
    UnitTower* t = Tower(_TowerType::Atom, 10);
    // The counter is the exponent of 1.15, so two steps give 10 × 1.15 × 1.15 = 13.225. Unlike
    // Light, a hit on the same unit that is not the main target falls back to the plain 10.
    t->AtomCounter = 2;
    Unit* first = Target(1000);
    t->lastTargetAttacked = first;
    EXPECT_FLOAT_EQ(Computed(t, first).damage, 10 * 1.15f * 1.15f);
    EXPECT_FLOAT_EQ(Computed(t, first, false).damage, 10);
    EXPECT_FLOAT_EQ(Computed(t, Target(1000)).damage, 10);
}

TEST_F(AttackInstanceTest, OtherTypesAlwaysApplyTheirFunction) {
    UnitTower* t = Tower(_TowerType::Arrow, 10);
    int calls = 0;
    // The function stands in for the type's own and triples its input. It also checks that the
    // attack it receives names the tower and carries the tower's attack counter.
    t->DamageMethod = [&](float d, const Assets::TowerDefinitions::Attack& att) {
        ++calls;
        EXPECT_EQ(att.SourceTower, t);
        EXPECT_EQ(att.AttackCount, 5);
        return d * 3;
    };
    t->attackCounter = 5;
    // No last target was set, so for Light or Atom this shot would skip the function. Here it must
    // run, and exactly once.
    EXPECT_FLOAT_EQ(Computed(t, Target(1000)).damage, 30);
    EXPECT_EQ(calls, 1);
}

TEST_F(AttackInstanceTest, ComputesOnce) {
    UnitTower* t = Tower(_TowerType::Arrow, 10);
    AttackInstance a = Computed(t, Target(1000));
    // If the second Process computed again, the damage would become 99. The result of the first
    // run has to stand whatever happens to the tower afterwards.
    t->damage = 99;
    a.Process();
    EXPECT_FLOAT_EQ(a.damage, 10);
}

TEST_F(AttackInstanceTest, KillPredictionAgainstHPAtComputeTime) {
    struct Case {
        float hp;
        bool destroy;
    };
    // 10 × 0.9 on Composite armour = 9.
    for (const Case c : {Case{8.9f, true}, Case{9, true}, Case{9.1f, false}, Case{-1, true}}) {
        UnitTower* t = Tower(_TowerType::Arrow, 10, 3);
        EXPECT_EQ(Computed(t, Target(c.hp, 0)).destroy, c.destroy) << c.hp;
    }
}

TEST_F(AttackInstanceTest, CloneKeepsTheResultAndResetsTheRest) {
    UnitTower* t = Tower(_TowerType::Arrow, 10);
    Unit* tgt = Target(5);
    // The flag and the fields below are given values unlike their defaults, so a copied field can
    // be told from a reset one. A clone starts as a main-target hit with no impact point and no
    // attack count, so code that clones for splash has to set isMainTarget again.
    AttackInstance a = Computed(t, tgt, false);
    a.impactPoint = {1, 2, 3};
    a.missed = true;
    a.critical = true;
    a.attackCount = 9;
    const AttackInstance c = a.Clone();
    EXPECT_TRUE(c.processed);
    EXPECT_EQ(c.srcUnit.Get(), t);
    EXPECT_EQ(c.tgtUnit.Get(), tgt);
    EXPECT_EQ(c.srcTower.Get(), t);
    EXPECT_TRUE(c.missed);
    EXPECT_TRUE(c.critical);
    EXPECT_TRUE(c.destroy);
    EXPECT_FLOAT_EQ(c.damage, 10);
    EXPECT_TRUE(c.isMainTarget);
    EXPECT_EQ(c.impactPoint, glm::vec3(0));
    EXPECT_EQ(c.attackCount, 0);
}

}  // namespace
