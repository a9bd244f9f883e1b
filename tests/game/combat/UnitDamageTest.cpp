// HP loss, typed and untyped damage with their combat-log lines, heals and death.
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using Zorvat::Unit;

// Counts the deaths that took effect.
class CountingUnit : public Unit {
  public:
    int deaths = 0;
    bool Dead(Unit* killer) override {
        // The base call decides whether this death counts: on a unit that is already dead it
        // returns false, and the tally stays as it was.
        const bool died = Unit::Dead(killer);
        if (died) ++deaths;
        return died;
    }
};

class UnitDamageTest : public CombatFixture {};

TEST_F(UnitDamageTest, InitStartsAFreshLife) {
    Unit* u = Make("u");
    u->defaultHP = 40;
    // Every field starts with a value Init must overwrite, so none of the results below can be
    // left over from before the call.
    u->HP = -3;
    u->fullHP = 1;
    u->dead = true;
    u->stunned = true;
    u->Init();
    EXPECT_FALSE(u->dead);
    EXPECT_FALSE(u->stunned);
    EXPECT_EQ(u->HP, 40);
    EXPECT_EQ(u->fullHP, 40);
}

TEST_F(UnitDamageTest, DamageHPLowersHPAndRaisesDamagedOncePerLoss) {
    Unit* u = Make("u");
    u->HP = 10;
    std::vector<Unit*> raised;
    Unit::onDamagedE.Subscribe([&](Unit* x) { raised.push_back(x); });
    u->DamageHP(4);
    EXPECT_FLOAT_EQ(u->HP, 6);
    u->DamageHP(8);  // may go below 0
    EXPECT_FLOAT_EQ(u->HP, -2);
    // Two losses raise two events, each carrying the unit that was hit, and the second is raised
    // although HP has gone below 0.
    EXPECT_EQ(raised, (std::vector<Unit*>{u, u}));
    EXPECT_TRUE(WarningLines().empty());
}

TEST_F(UnitDamageTest, NegativeDamageIsWarnedAndCountsAsNone) {
    Unit* u = Make("u");
    u->HP = 10;
    u->DamageHP(-5);
    EXPECT_FLOAT_EQ(u->HP, 10);
    // The warning ends with the raw value. HP stays at 10, so a negative hit does not work as a
    // heal of 5.
    EXPECT_EQ(WarningLines(), (std::vector<std::string>{" dmg>0 - -5"}));
}

TEST_F(UnitDamageTest, UntypedDamageLogLines) {
    Unit* u = Make("Creep A");
    u->HP = 10;
    u->ApplyDamage(4, "Fire-Blaze (lvl2)", nullptr);
    u->ApplyDamage(6.5f, "Quake-effect (lvl1)", nullptr);  // kills: 10 - 4 - 6.5 < 0
    u->ApplyDamage(2, "Nova-effect (lvl3)", nullptr);      // already dead
    const std::string g = kGrey, r = kRed, e = kEnd;
    // The lines are compared whole, colour marks included. The killing hit closes the grey span
    // and puts its own text in a red one, while the note about a dead target stays inside the
    // grey.
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{
                  g + "Fire-Blaze (lvl2) damages Creep A for 4. " + e,
                  g + "Quake-effect (lvl1) damages Creep A for 6.5. " + e + r +
                      "target is destroyed." + e,
                  g + "Nova-effect (lvl3) damages Creep A for 2. Target already dead." + e,
              }));
    EXPECT_TRUE(u->dead);
    EXPECT_FLOAT_EQ(u->HP, -2.5f);  // damage to a dead unit still lowers HP
}

TEST_F(UnitDamageTest, UntypedDamageKillsAtExactlyZeroAndOnlyOnce) {
    auto* u = Make<CountingUnit>("u");
    u->HP = 5;
    // 5 - 5 leaves exactly 0, which already counts as dead.
    u->ApplyDamage(5, "src", nullptr);
    EXPECT_TRUE(u->dead);
    u->ApplyDamage(1, "src", nullptr);
    // HP is -1 by now, so this hit and the one before both end below 0; the tally must still stay
    // at 1.
    u->ApplyDamage(0, "src", nullptr);
    EXPECT_EQ(u->deaths, 1);
}

TEST_F(UnitDamageTest, TypedDamageAppliesTheMatrixBeforeLogging) {
    struct Case {
        int armor, dmgType;
        float dmg, expectedLoss;
        // The amount as the log prints it, without trailing zeros.
        const char* shown;
    };
    // Water armour (1): Darkness (6) doubles, Fire (2) halves; Composite armour takes 90%.
    for (const Case c : {Case{1, 6, 10, 20, "20"}, Case{1, 2, 10, 5, "5"}, Case{0, 3, 10, 9, "9"},
                         Case{4, 0, 7, 7, "7"}}) {
        // InfoLines is compared as a whole, so lines from earlier cases must go first.
        engine::Log::Clear();
        Unit* u = Make("u");
        u->armorType = c.armor;
        u->HP = 100;
        u->ApplyDamage(c.dmg, c.dmgType, "src", nullptr);
        // Darkness on Water armour turns 10 into 20: HP falls from 100 to 80 and the log line says
        // 20, not the 10 passed in.
        EXPECT_FLOAT_EQ(u->HP, 100 - c.expectedLoss) << c.armor << "/" << c.dmgType;
        EXPECT_EQ(InfoLines(), (std::vector<std::string>{std::string(kGrey) + "src damages u for " +
                                                         c.shown + ". " + kEnd}));
    }
}

TEST_F(UnitDamageTest, RestoreHPStaysWithinZeroAndFull) {
    struct Case {
        float hp, full, value, expected;
    };
    // The sum is clamped at both ends: 5 + 50 stops at the full 10, -4 + 2 = -2 is raised to 0,
    // and 5 - 20 also ends at 0. The last case shows that a heal of 0 still pulls 12 down to the
    // full 10.
    for (const Case c : {Case{5, 10, 3, 8}, Case{5, 10, 5, 10}, Case{5, 10, 50, 10},
                         Case{-4, 10, 2, 0}, Case{5, 10, -20, 0}, Case{12, 10, 0, 10}}) {
        Unit* u = Make("u");
        u->HP = c.hp;
        u->fullHP = c.full;
        u->RestoreHP(c.value);
        EXPECT_FLOAT_EQ(u->HP, c.expected) << c.hp << " + " << c.value;
    }
}

TEST_F(UnitDamageTest, BaseDeathSucceedsOnce) {
    Unit* u = Make("u");
    EXPECT_TRUE(u->Dead(nullptr));
    EXPECT_TRUE(u->isDead());
    // CountingUnit relies on this return value to tell the first death from a repeated call.
    EXPECT_FALSE(u->Dead(nullptr));
}

TEST_F(UnitDamageTest, TargetTPrefersTheTargetPoint) {
    Unit* u = Make("u");
    // Without a target point the unit's own transform is the one to aim at.
    EXPECT_EQ(u->GetTargetT(), u->transform());
    auto* point = engine::GameObject::Create("aim", u->transform());
    u->targetPoint = &point->transform();
    EXPECT_EQ(u->GetTargetT(), &point->transform());
}

}  // namespace
