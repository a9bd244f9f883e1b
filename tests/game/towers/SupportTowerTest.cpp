// The support towers' periodic abilities (Blacksmith, Well, Nova, Vapor), the buffs a tower
// receives from them, and the Avenger debuff.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/catalogue/DamageTable.h"
#include "game/core/GameControlQueries.h"
#include "tests/game/towers/AbilityFixture.h"

namespace {

class SupportTowerTest : public AbilityFixture {
  protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        BootGrid();
        Assets::TowerDefinitions::DamageTable::LoadTemplate();
    }
    static float Modifier(const UnitTower* t, const UnitCreep* c) {
        return Assets::TowerDefinitions::DamageTable::GetModifier(c->armorType, t->damageType);
    }
    static int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(SupportTowerTest, BlacksmithBuffsTheBestTargetEveryFifteenSecondsNeverTwice) {
    UnitTower* smith = Place(_TowerType::Blacksmith, 1, 0);
    // Buff priorities: Water 1 is Tier1Single (11), Water 4 Tier4Special (1), Vapor Tier1Dual
    // (10), Haste 2 Tier2Triple (3); Arrow and Well take no buffs.
    UnitTower* water1 = Place(_TowerType::Water, 1, 1);
    UnitTower* arrow = Place(_TowerType::Arrow, 1, 2);
    UnitTower* water4 = Place(_TowerType::Water, 4, 3);
    UnitTower* vapor = Place(_TowerType::Vapor, 1, 4);
    UnitTower* well = Place(_TowerType::Well, 1, 5);
    UnitTower* haste = Place(_TowerType::Haste, 2, 6);
    UnitTower* water1b = Place(_TowerType::Water, 1, 7);
    const std::vector<UnitTower*> all{water1, arrow, water4, vapor, well, haste, water1b, smith};
    auto buffed = [&] {
        std::vector<UnitTower*> out;
        for (UnitTower* t : all)
            if (t->blacksmithBuff > 0) out.push_back(t);
        return out;
    };

    Seconds(0.1);
    EXPECT_TRUE(buffed().empty());  // the first wait is 0.15 s
    Seconds(0.1);
    EXPECT_EQ(buffed(), std::vector<UnitTower*>{water4});
    EXPECT_EQ(water4->blacksmithBuff, 1.f);  // the Blacksmith's level
    EXPECT_FLOAT_EQ(water4->blacksmithBuffMultiplier, smith->buffMultiplier);
    Seconds(14.8);
    EXPECT_EQ(buffed().size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(buffed(), (std::vector<UnitTower*>{water4, haste}));
    Seconds(15);
    EXPECT_EQ(buffed(), (std::vector<UnitTower*>{water4, vapor, haste}));
    Seconds(15);  // a tie of priority goes to the tower registered first
    EXPECT_EQ(buffed(), (std::vector<UnitTower*>{water1, water4, vapor, haste}));

    // Each buff lasts 60 s from when it was given.
    Seconds(14);  // t = 59.2
    EXPECT_GT(water4->blacksmithBuff, 0);
    Seconds(1.5);  // t = 60.7: the first buff is over, the fifth given
    EXPECT_EQ(arrow->blacksmithBuff, 0);
    EXPECT_EQ(well->blacksmithBuff, 0);
    EXPECT_EQ(buffed().size(), 4u);
}

TEST_F(SupportTowerTest, AWellBuffShortensEachWaitOfTheTurretUntilItEnds) {
    UnitTower* well = Place(_TowerType::Well, 1, 0);
    UnitTower* arrow = Place(_TowerType::Arrow, 1, 39);  // Arrows take no buff
    well->buffMultiplier = 0.15f;
    arrow->cooldown = 1.f;
    Creep(tiles[38]);
    // Times of the Arrow's attacks.
    auto attackTimes = [&](double seconds) {
        std::vector<double> at;
        int last = arrow->attackCounter;
        const double end = engine::Time::time + seconds;
        while (engine::Time::time < end) {
            Frames(1);
            if (arrow->attackCounter != last) {
                last = arrow->attackCounter;
                at.push_back(engine::Time::time);
            }
        }
        return at;
    };
    auto meanGap = [](const std::vector<double>& at) {
        return (at.back() - at.front()) / static_cast<double>(at.size() - 1);
    };
    const double plain = meanGap(attackTimes(6));
    arrow->ApplyWellBuff(well);
    const double buffed = meanGap(attackTimes(6));
    // A frame or two of rescanning rides on both.
    EXPECT_NEAR(plain - buffed, 0.15, 0.02) << plain << " " << buffed;
    // The buff ends 60 s after it was given; the next attack notices.
    Seconds(60);
    EXPECT_EQ(arrow->wellBuff, 0);
    EXPECT_EQ(arrow->wellBuffMultiplier, 0);
    EXPECT_NEAR(meanGap(attackTimes(6)), plain, 0.02);
}

TEST_F(SupportTowerTest, TheWellRestsWhileStunnedOrBuiltAndGivesOneBuffPerCooldown) {
    UnitTower* well = Place(_TowerType::Well, 1, 0);
    UnitTower* water = Place(_TowerType::Water, 1, 1);
    UnitTower* fire = Place(_TowerType::Fire, 1, 2);
    well->stunned = true;
    Seconds(1);
    EXPECT_EQ(water->wellBuff + fire->wellBuff, 0);
    well->stunned = false;
    Frames(2);
    EXPECT_EQ(water->wellBuff, 1.f);  // equal priority: the first registered
    EXPECT_FLOAT_EQ(water->wellBuffMultiplier, 0.13f);
    EXPECT_EQ(fire->wellBuff, 0);
    Seconds(14.9);
    EXPECT_EQ(fire->wellBuff, 0);
    Seconds(0.2);
    EXPECT_EQ(fire->wellBuff, 1.f);
    // A Well being built gives nothing.
    UnitTower* second = Place(_TowerType::Well, 1, 3);
    UnitTower* nature = Place(_TowerType::Nature, 1, 4);
    ASSERT_GT(second->Build(), 1.5f);
    Seconds(1.5);
    EXPECT_EQ(nature->wellBuff, 0);
}

TEST_F(SupportTowerTest, NovaStrikesEveryCreepInRangeOnlyWhileItHasATarget) {
    UnitTower* nova = Place(_TowerType::Nova, 1, 0);
    Seconds(3);
    EXPECT_EQ(LogLinesWith("Nova-effect (lvl1)"), 0);

    UnitCreep* a = Creep(tiles[1], 10000);
    UnitCreep* b = Creep(tiles[2], 10000);
    UnitCreep* far = Creep(tiles[0] + glm::vec3(40, 0, 0), 10000);
    Frames(3);
    const float hit = nova->GetDamage() * Modifier(nova, a);
    EXPECT_FLOAT_EQ(a->HP, 10000 - hit);
    EXPECT_FLOAT_EQ(b->HP, 10000 - hit);
    EXPECT_EQ(far->HP, 10000);
    Seconds(1.4);
    EXPECT_FLOAT_EQ(a->HP, 10000 - hit);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(a->HP, 10000 - 2 * hit);
    EXPECT_EQ(LogLinesWith("Nova-effect (lvl1)"), 4);
}

TEST_F(SupportTowerTest, VaporHitsThenShakesTheGroundWhereEachCreepStood) {
    UnitTower* vapor = Place(_TowerType::Vapor, 1, 0);
    Seconds(0.2);  // past the first wait of its routine
    UnitCreep* a = Creep(tiles[1], 10000);
    Frames(3);
    const float hit = vapor->damage * Modifier(vapor, a);
    EXPECT_FLOAT_EQ(a->HP, 10000 - hit);
    EXPECT_EQ(LogLinesWith("Vapor Initial hit (lvl1)"), 1);
    // Half a second later the aftershock lands on whatever stands there by then.
    UnitCreep* b = Creep(tiles[1], 10000);
    Seconds(0.52);
    EXPECT_FLOAT_EQ(a->HP, 10000 - 2 * hit);
    EXPECT_FLOAT_EQ(b->HP, 10000 - hit);
    EXPECT_EQ(LogLinesWith("Vapor-target_AOE_effect (lvl1)"), 2);
}

TEST_F(SupportTowerTest, AvengerStacksEachLastTenSeconds) {
    UnitTower* t = Place(_TowerType::Water, 1, 0);
    const float base = t->damage;
    t->ApplyAvengerDebuff();
    Seconds(5);
    t->ApplyAvengerDebuff();
    EXPECT_TRUE(t->HasAvengerDebuff());
    EXPECT_FLOAT_EQ(t->GetDamage(), base * 0.81f);
    Seconds(5.1);
    EXPECT_EQ(t->avengerDebuffStack, 1);
    EXPECT_FLOAT_EQ(t->GetDamage(), base * 0.9f);
    Seconds(5);
    EXPECT_FALSE(t->HasAvengerDebuff());
    EXPECT_EQ(t->avengerDebuff, 1.f);
}

TEST_F(SupportTowerTest, AnAvengerCreepDebuffsItsKillerAndTheTowersAroundIt) {
    UnitTower* killer = Place(_TowerType::Fire, 1, 0);
    UnitTower* near = Place(_TowerType::Water, 1, 1);  // 1.5 world units: within 375
    UnitTower* far = Place(_TowerType::Water, 1, 36);  // 13.5 world units away
    UnitCreep* c = Creep(tiles[20] + glm::vec3(0, 0, 30), 50);
    c->avenger = true;
    // Damage that kills, with the tower responsible: the killer's own stack, then the death
    // burst around it.
    c->ApplyDamage(100, "test", killer);
    ASSERT_TRUE(c->dead);
    EXPECT_EQ(killer->avengerDebuffStack, 1);
    EXPECT_EQ(near->avengerDebuffStack, 0);
    EXPECT_EQ(far->avengerDebuffStack, 0);
    c->Dead(killer);  // a second death does nothing
    EXPECT_EQ(killer->avengerDebuffStack, 1);
    // A burn still ticking on the corpse avenges nothing more.
    c->ApplyDamage(10, "test", killer);
    EXPECT_EQ(killer->avengerDebuffStack, 1);

    // Killed by an attack: the creep's death burst reaches every tower within 375 of the killer.
    UnitCreep* d = Creep(tiles[20] + glm::vec3(0, 0, 30), 50);
    d->avenger = true;
    d->Dead(killer);
    EXPECT_EQ(killer->avengerDebuffStack, 2);
    EXPECT_EQ(near->avengerDebuffStack, 1);
    EXPECT_EQ(far->avengerDebuffStack, 0);
}

TEST_F(SupportTowerTest, PolarBitesTheEarliestCreepBelowItsLevelOncePerSecond) {
    Place(_TowerType::Polar, 1, 0);
    UnitCreep* a = Creep(tiles[1], 1e9f);  // the Polar tower shoots as well
    UnitCreep* b = Creep(tiles[2], 1e9f);
    Seconds(0.2);
    EXPECT_EQ(a->polarBuff, 1);
    EXPECT_NEAR(a->currentPolarBuffValue, 1e8f, 1e3f);  // a tenth of its HP
    EXPECT_EQ(b->polarBuff, 0);                         // one creep per call
    Seconds(1);
    EXPECT_EQ(b->polarBuff, 1);
    // Every creep in range bitten at this level: no new bite while the first ones last.
    const float biteA = a->currentPolarBuffValue, biteB = b->currentPolarBuffValue;
    Seconds(3);
    EXPECT_EQ(a->currentPolarBuffValue, biteA);
    EXPECT_EQ(b->currentPolarBuffValue, biteB);
}

TEST_F(SupportTowerTest, IncantationAmplifiesOneCreepAndNovaSlowsWhatItStrikes) {
    Place(_TowerType::Incantation, 1, 0);
    UnitCreep* a = Creep(tiles[1], 1e6f);
    Seconds(0.2);
    EXPECT_GT(a->incantationBuff1, 14.f);
    EXPECT_GT(a->GetIncantationDamageAddition(100), 0);

    UnitTower* nova = Place(_TowerType::Nova, 1, 38);
    UnitCreep* b = Creep(tiles[39], 1e6f);
    Seconds(0.3);
    ASSERT_TRUE(nova->target.Get());
    EXPECT_GT(b->novaBuff1, 2.f);
    EXPECT_LT(b->GetTowerZorSpeedBuff(), 1.f);
}

}  // namespace
