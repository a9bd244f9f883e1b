// The unit records the catalogue writes into: base answers, tower accessors, stat records.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitStat.h"
#include "game/towers/UnitTower.h"
#include "game/core/MatchReset.h"

namespace {

using Zorvat::Unit;

// Engine objects and match statics are global, so they are reset both before a test, against
// leftovers from earlier suites, and after it, so that nothing made here reaches the next one.
class UnitFields : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
    }
};

TEST_F(UnitFields, CreationCachesItsObjectAndDeathHappensOnce) {
    engine::GameObject* obj = engine::GameObject::Create("u");
    Unit* unit = obj->AddComponent<Unit>();
    EXPECT_EQ(unit->thisObj, obj);
    EXPECT_EQ(unit->thisT, &obj->transform());
    EXPECT_FALSE(unit->isDead());
    // The return value says whether this very call killed the unit. The second call returns false,
    // which lets a caller count or reward a death once.
    EXPECT_TRUE(unit->Dead(nullptr));
    EXPECT_TRUE(unit->isDead());
    EXPECT_FALSE(unit->Dead(nullptr));
    EXPECT_EQ(unit->GetUnitTower(), nullptr);
    EXPECT_EQ(unit->GetUnitCreep(), nullptr);
    // The base unit answers its 300 as it stands, while a tower divides its range by 64.5, as the
    // next test shows.
    EXPECT_FLOAT_EQ(unit->GetRange(), 300);
    EXPECT_EQ(unit->targetPriority, Zorvat::_TargetPriority::Random);
}

TEST_F(UnitFields, TowerAccessorsConvertToWorldUnitsAndClamp) {
    auto* tower = engine::GameObject::Create("t")->AddComponent<Zorvat::UnitTower>();
    EXPECT_EQ(tower->GetUnitTower(), tower);
    tower->range = 1290;
    tower->aoeRadius = 129;
    // One world unit is 64.5 game units: 1290 / 64.5 = 20, and the radius gives 129 / 64.5 = 2.
    EXPECT_FLOAT_EQ(tower->GetRange(), 20);
    EXPECT_FLOAT_EQ(tower->GetAOERadius(), 2);
    tower->range = -10;
    EXPECT_FLOAT_EQ(tower->GetRange(), 0);
    // The Magic tower's shrinking range is not clamped.
    tower->type = Assets::TowerDefinitions::_TowerType::Magic;
    tower->range = 600;
    tower->magicRangeExtension = -729;
    // The extension is added before the conversion: (600 - 729) / 64.5 = -2. Callers must
    // therefore cope with a negative range from this type.
    EXPECT_FLOAT_EQ(tower->GetRange(), -2);
    tower->damage = -5;
    EXPECT_FLOAT_EQ(tower->GetDamage(), 0);
    tower->damage = 100;
    tower->avengerDebuff = 0.9f;
    EXPECT_FLOAT_EQ(tower->GetDamage(), 90);
    tower->cooldown = 0.01f;
    // A cooldown of 0.01 is raised to the floor of 0.05. The Haste check below leaves that 0.01 in
    // place, so its 0.4 can only come from hasteCD.
    EXPECT_FLOAT_EQ(tower->GetCooldown(), 0.05f);
    tower->type = Assets::TowerDefinitions::_TowerType::Haste;
    tower->hasteCD = 0.4f;
    EXPECT_FLOAT_EQ(tower->GetCooldown(), 0.4f);
}

TEST(UnitFieldsStat, RecordsKeepTheirDefaultsAndRules) {
    const Zorvat::UnitStat stat;
    EXPECT_FLOAT_EQ(stat.damageMin, 5);
    EXPECT_FLOAT_EQ(stat.clipSize, -1);
    EXPECT_FALSE(stat.stun.IsValid());
    EXPECT_FALSE(stat.slow.IsValid());
    EXPECT_FLOAT_EQ(Zorvat::Slow().slowMultiplier, 1);
    // Four seconds at one tick per half second make 8 ticks, and 8 × 10 = 80.
    EXPECT_FLOAT_EQ(Zorvat::Dot(4, 0.5f, 10).GetTotalDamage(), 80);
    EXPECT_TRUE(Zorvat::Stun(0.5f, 1).IsValid());
    EXPECT_FALSE(Zorvat::Stun(0, 1).IsApplicable());
    EXPECT_TRUE(Zorvat::Stun(2, 1).IsApplicable());
    Zorvat::UnitStat copy = stat.Clone();
    // The clone must own its cost list, or this push would show up in the original record as well.
    copy.cost.push_back(5);
    EXPECT_TRUE(stat.cost.empty());
}

}  // namespace
