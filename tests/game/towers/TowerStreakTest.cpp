// The counters that grow while a tower keeps firing: Haste, Light, Atom, Ephemeral, Magic and
// Tidal, with their caps and resets, and the Runic burst mode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time/Time.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/AttackInstance.h"
#include "tests/game/towers/AbilityFixture.h"

namespace {

class TowerStreakTest : public AbilityFixture {
  protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        BootGrid();
        Assets::TowerDefinitions::DamageTable::LoadTemplate();
    }

    // One shot of `t` at `c` computed as the shoot step does, then recorded as its last target.
    static float Shot(UnitTower* t, UnitCreep* c, bool mainTarget = true) {
        Zorvat::AttackInstance a;
        a.srcUnit = t;
        a.tgtUnit = c;
        a.isMainTarget = mainTarget;
        a.Process();
        if (mainTarget) t->lastTargetAttacked = c;
        return a.damage;
    }
    static float Modifier(const UnitTower* t, const UnitCreep* c) {
        return Assets::TowerDefinitions::DamageTable::GetModifier(c->armorType, t->damageType);
    }
};

TEST_F(TowerStreakTest, HasteStacksToFifteenThenOnlyTheTimeMoves) {
    UnitTower* t = Place(_TowerType::Haste, 1, 0);
    const float base = t->cooldown;
    for (int i = 1; i <= 15; ++i) t->IncreaseHasteCounter();
    EXPECT_EQ(t->hasteCounter, 15);
    EXPECT_NEAR(t->GetCooldown(), base * std::pow(0.92, 15), 1e-5);
    EXPECT_NEAR(t->GetCooldown() / base, 0.286, 0.001);

    Seconds(1);
    const float cd = t->hasteCD;
    t->IncreaseHasteCounter();  // the 16th
    EXPECT_EQ(t->hasteCounter, 15);
    EXPECT_EQ(t->hasteCD, cd);
    EXPECT_NEAR(t->lastHasteIncreaseTime, engine::Time::time, 1e-4);

    // Four seconds after the last stack every stack drops, within a frame.
    Seconds(3.9);
    EXPECT_EQ(t->hasteCounter, 15);
    Seconds(0.15);
    EXPECT_EQ(t->hasteCounter, 0);
    EXPECT_EQ(t->GetCooldown(), base);

    // Other types take no stacks; the cooldown never goes below 0.05 s.
    UnitTower* arrow = Place(_TowerType::Arrow, 1, 1);
    arrow->IncreaseHasteCounter();
    EXPECT_EQ(arrow->hasteCounter, 0);
    t->cooldown = 0.1f;
    t->UpdateHasteCD();
    for (int i = 0; i < 15; ++i) t->IncreaseHasteCounter();
    EXPECT_EQ(t->GetCooldown(), 0.05f);
}

TEST_F(TowerStreakTest, LightGrowsOnOneCreepAndNeverWhileSwitching) {
    UnitTower* t = Place(_TowerType::Light, 1, 0);
    UnitCreep* a = Creep(tiles[5]);
    UnitCreep* b = Creep(tiles[6]);
    const float m = Modifier(t, a);
    const float base = t->GetDamage(), bonus = t->abilityDamage;
    ASSERT_GT(bonus, 0);

    // First shot plain, then + bonus × 1, × 2, × 3.
    EXPECT_FLOAT_EQ(Shot(t, a), base * m);
    EXPECT_EQ(t->GetLightCounter(), 1);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(Shot(t, a), (base + bonus * k) * m) << k;
        EXPECT_EQ(t->GetLightCounter(), k + 1);
    }
    // Switching back and forth: every shot plain, the counter back at 1 each time.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Shot(t, i % 2 ? a : b), base * m) << i;
        EXPECT_EQ(t->GetLightCounter(), 1);
    }
}

TEST_F(TowerStreakTest, AtomCapsAtThirteenKeepsHalfOnASwitchAndIgnoresSplash) {
    UnitTower* t = Place(_TowerType::Atom, 1, 0);
    UnitCreep* a = Creep(tiles[5]);
    UnitCreep* b = Creep(tiles[6]);
    const float m = Modifier(t, a);
    const float base = t->GetDamage();
    Shot(t, a);
    for (int i = 0; i < 20; ++i) Shot(t, a);
    EXPECT_EQ(t->GetAtomCounter(), 13);
    // The blue channel of the tint is gone from four stacks on.
    EXPECT_EQ(t->spRenderer.color, engine::Color(255, 255, 0, 255));
    EXPECT_NEAR(Shot(t, a), base * std::pow(1.15f, 13) * m, base * m * 1e-3);

    // A splash hit on another creep: base damage, the streak untouched.
    EXPECT_FLOAT_EQ(Shot(t, b, false), base * m);
    EXPECT_EQ(t->GetAtomCounter(), 13);

    // A switch halves the stacks (rounded down) and deals plain damage.
    EXPECT_FLOAT_EQ(Shot(t, b), base * m);
    EXPECT_EQ(t->GetAtomCounter(), 6);
    EXPECT_EQ(t->spRenderer.color, engine::Color(255, 255, 255, 255));
    Shot(t, a);
    EXPECT_EQ(t->GetAtomCounter(), 3);
    Shot(t, a);
    EXPECT_EQ(t->GetAtomCounter(), 4);
    EXPECT_EQ(t->spRenderer.color, engine::Color(255, 255, 0, 255));
    Shot(t, b);
    Shot(t, a);
    EXPECT_EQ(t->GetAtomCounter(), 1);
    EXPECT_EQ(t->spRenderer.color.b, 255);  // reset tints white
}

TEST_F(TowerStreakTest, EphemeralFallsAStepASecondHoldsTheFloorThenRecovers) {
    UnitTower* t = Place(_TowerType::Ephemeral, 1, 0);
    Seconds(3);  // idle: the factor sits at 1
    EXPECT_EQ(t->ephemeralDmgMultiplier, 1.f);

    // Firing without pause: note each change of the factor and when it came.
    std::vector<std::pair<double, float>> changes;
    const double start = engine::Time::time;
    float last = t->ephemeralDmgMultiplier;
    while (engine::Time::time - start < 11.5) {
        t->lastShootTime = static_cast<float>(engine::Time::time);
        Frames(1);
        if (t->ephemeralDmgMultiplier != last) {
            last = t->ephemeralDmgMultiplier;
            changes.emplace_back(engine::Time::time - start, last);
        }
    }
    const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 1.f, 0.9f};
    ASSERT_GE(changes.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(changes[i].second, expected[i]) << i;
    // One step a second, then two seconds at the floor.
    for (size_t i = 1; i < 7; ++i) EXPECT_NEAR(changes[i].first - changes[i - 1].first, 1.0, 0.05);
    EXPECT_NEAR(changes[7].first - changes[6].first, 2.0, 0.05);
    // The tower's fading part follows the factor.
    EXPECT_EQ(t->rendEphemeral.color.a, static_cast<uint8_t>(last * 255.f + 0.5f));

    // More than two seconds without a shot: back to 1.
    Seconds(0.5);
    ASSERT_LT(t->ephemeralDmgMultiplier, 1.f);
    Seconds(2.1);
    EXPECT_EQ(t->ephemeralDmgMultiplier, 1.f);
}

TEST_F(TowerStreakTest, TidalStopsGainingOnceItsReductionReachesTheRadius) {
    UnitTower* t = Place(_TowerType::Tidal, 1, 0);
    ASSERT_EQ(t->aoeRadius, 400.f);
    for (int i = 0; i < 45; ++i) {
        t->lastShootTime = static_cast<float>(engine::Time::time);
        t->TidalActivate();
    }
    EXPECT_EQ(t->GetTidalAOEReduction(), 400.f);
    EXPECT_FLOAT_EQ(t->GetTidalDmgAddition(), 39 * t->abilityDamage);
    Seconds(1.9);
    EXPECT_EQ(t->GetTidalAOEReduction(), 400.f);
    Seconds(0.2);
    EXPECT_EQ(t->GetTidalAOEReduction(), 0.f);
    EXPECT_EQ(t->GetTidalDmgAddition(), 0.f);
}

TEST_F(TowerStreakTest, MagicShrinksToItsMinimumAndRecoversWhenIdle) {
    UnitTower* t = Place(_TowerType::Magic, 1, 0);
    ASSERT_EQ(t->range, 1500.f);
    ASSERT_EQ(t->minRange, 600.f);
    for (int shot = 1; shot <= 11; ++shot) {
        t->lastShootTime = static_cast<float>(engine::Time::time);
        t->MagicActivate();
        EXPECT_EQ(t->GetMagicRangeExtension(), -75.f * shot);
    }
    t->MagicActivate();
    EXPECT_EQ(t->GetMagicRangeExtension(), -900.f);
    t->MagicActivate();
    EXPECT_FLOAT_EQ(t->GetRange(), 600.f / 64.5f);
    Seconds(2.1);
    EXPECT_EQ(t->GetMagicRangeExtension(), 0.f);
}

TEST_F(TowerStreakTest, RunicIsActiveThreeSecondsInNineWhileItHasATargetAndFlashes) {
    UnitTower* t = Place(_TowerType::Runic, 1, 0);
    Frames(5);
    EXPECT_TRUE(t->IsRunicOnCD());  // no target: it waits
    Creep(tiles[1]);
    Frames(3);  // the scan finds it, the routine turns the mode on
    ASSERT_TRUE(t->target.Get());
    EXPECT_FALSE(t->IsRunicOnCD());
    bool red = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        red = red || t->spRenderer.color == engine::Color(255, 77, 77, 255);
    }
    EXPECT_TRUE(red);
    Seconds(2.1);
    EXPECT_TRUE(t->IsRunicOnCD());
    Seconds(0.3);
    EXPECT_EQ(t->spRenderer.color, engine::Color(255, 255, 255, 255));  // ends white
    Seconds(5.5);
    EXPECT_TRUE(t->IsRunicOnCD());
    Seconds(0.3);
    EXPECT_FALSE(t->IsRunicOnCD());
}

}  // namespace
