// The support towers' periodic rules as far as they put creep debuffs: Polar's one creep per
// call below its level, Incantation's random mark, Nova's strike and slow with its effect shown
// even when no creep is there.
#include "tests/game/elements/ElementFixture.h"

namespace {

using M = Zorvat::ZorTowerMechanicManager;
using Zorvat::TowerEffectKind;
using Zorvat::ZorTowerEffect;

class SupportRuleTest : public ElementFixture {
  protected:
    void SetUp() override {
        ElementFixture::SetUp();
        BootElements();
    }
};

TEST_F(SupportRuleTest, PolarBitesTheEarliestCreepBelowItsLevelAndNothingAtTheCap) {
    UnitTower* polar = Tower(TowerType::Polar, 1, 0, 200, 0.1f);
    UnitCreep* first = Creep({0, 0, 0});
    UnitCreep* second = Creep({0.5f, 0, 0});
    M::ProcessPolarTarget(polar, {}, polar->abilityRange);
    EXPECT_EQ(first->polarBuff, 1);
    EXPECT_EQ(second->polarBuff, 0);
    EXPECT_EQ(sounds, 1);
    M::ProcessPolarTarget(polar, {}, polar->abilityRange);
    EXPECT_EQ(second->polarBuff, 1);
    // Every creep in range at this tower's level: nothing, not even the sound.
    M::ProcessPolarTarget(polar, {}, polar->abilityRange);
    EXPECT_EQ(sounds, 2);
    EXPECT_FLOAT_EQ(first->HP, 900.f);
    // A level-2 Polar still finds them.
    M::ProcessPolarTarget(Tower(TowerType::Polar, 2, 0, 200, 0.1f), {}, 200);
    EXPECT_EQ(first->polarBuff, 2);
    EXPECT_FLOAT_EQ(first->HP, 900.f);  // the first bite given back, a new one taken from 1000
}

TEST_F(SupportRuleTest, IncantationMarksOneCreepInRange) {
    UnitTower* t = Tower(TowerType::Incantation, 2, 0, 200);
    std::vector<UnitCreep*> creeps = {Creep({0, 0, 0}), Creep({0.5f, 0, 0}), Creep({30, 0, 0})};
    M::ProcessIncantationTarget(t, {}, t->abilityRange);
    int marked = 0;
    for (UnitCreep* c : creeps) marked += c->incantationBuff2 > 0 ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_LE(creeps[2]->incantationBuff2, 0.f);  // out of range
    EXPECT_EQ(sounds, 1);
}

TEST_F(SupportRuleTest, NovaStrikesAndSlowsEveryCreepAndShowsItsEffectAnyway) {
    UnitTower* t = Tower(TowerType::Nova, 1, 0, 200);
    t->damage = 25;
    M::ProcessNovaTarget(t, {}, t->abilityRange);  // no creep: the sound and the effect still
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Nova), 1);
    UnitCreep* a = Creep({0, 0, 0});
    UnitCreep* b = Creep({1, 0, 0});
    M::ProcessNovaTarget(t, {}, t->abilityRange);
    for (UnitCreep* c : {a, b}) {
        EXPECT_FLOAT_EQ(c->HP, 1000 - t->GetDamage());
        EXPECT_FLOAT_EQ(c->novaBuff1, 3.f);
    }
    EXPECT_EQ(LogCount("Nova-effect (lvl1)"), 2);
}

}  // namespace
