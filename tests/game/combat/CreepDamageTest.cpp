// What damage does to a creep: the Swarm and TimeLapse triggers, invincibility, and the
// generic range query of the match controller.
#include "game/build/BuildManager.h"
#include "game/combat/AttackInstance.h"
#include "game/core/GameControl.h"
#include "game/core/GameControlQueries.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using Zorvat::SpawnManager;
using Zorvat::UnitCreep;
using Zorvat::UnitTower;

class CreepDamageTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        SpawnManager::allCreepList.clear();
    }
    // The creep list and the masks are static and outlive a test. The list is emptied before the
    // base fixture resets the engine that owns the listed objects.
    void TearDown() override {
        SpawnManager::allCreepList.clear();
        Tessik::GameControl::maskCreep = 0;
        Tessik::GameControl::maskTower = 0;
        CombatFixture::TearDown();
    }
    // Both HP values are set because the split and time-lapse thresholds are measured against the
    // full HP.
    static UnitCreep* Creep(float fullHP, glm::vec3 pos = {}) {
        auto* c = Make<UnitCreep>("creep", pos);
        c->fullHP = c->HP = fullHP;
        return c;
    }
};

TEST_F(CreepDamageTest, SwarmSplitsOnlyAboveZeroAndAtMostHalf) {
    struct Case {
        float dmg;
        bool splits;
    };
    // The split marks the creep dead; without a child template nothing else appears.
    for (const Case c :
         {Case{100, false}, Case{99, true}, Case{50, true}, Case{49, false}, Case{120, false}}) {
        // A fresh creep is used for each case, as a split leaves it dead. 99 leaves 1 HP and 50
        // leaves exactly half, so both split. 49 leaves 51, which is too much, while 100 and 120
        // leave nothing above zero.
        UnitCreep* creep = Creep(100);
        creep->swarm = true;
        creep->DamageHP(c.dmg);
        EXPECT_EQ(creep->dead, c.splits) << c.dmg;
    }
}

TEST_F(CreepDamageTest, TimeLapseSavesFromAKillingBlowOnce) {
    UnitCreep* creep = Creep(100);
    creep->timeLapse = true;
    // The recorded entry holds the position and the HP to go back to. The blow would leave -50,
    // but the creep returns to the recorded 100 and lives.
    creep->timeLapseList.emplace_back(glm::vec3(3, 0, 0), 100.f, 1);
    creep->ApplyDamage(150, "src", nullptr);
    EXPECT_FALSE(creep->dead);
    EXPECT_FLOAT_EQ(creep->HP, 100);
    EXPECT_TRUE(creep->timeLapsed);
    // The jump is used up, so the same blow now kills.
    creep->ApplyDamage(150, "src", nullptr);
    EXPECT_TRUE(creep->dead);
}

TEST_F(CreepDamageTest, TimeLapseTriggersAtAThirdOfFullHP) {
    // A third of 100 is 33.3: 67 damage leaves 33 and triggers the jump, while 66 leaves 34 and
    // does not.
    for (const auto& [dmg, jumps] : {std::pair{67.f, true}, std::pair{66.f, false}}) {
        UnitCreep* creep = Creep(100);
        creep->timeLapse = true;
        creep->timeLapseList.emplace_back(glm::vec3(0), 90.f, 1);
        creep->DamageHP(dmg);
        EXPECT_EQ(creep->timeLapsed, jumps) << dmg;
    }
}

TEST_F(CreepDamageTest, InvincibleCreepIgnoresAttackInstancesButNotApplyDamage) {
    auto* tower = Make<UnitTower>("tower");
    tower->damage = 10;
    UnitCreep* creep = Creep(100);
    creep->invincible = true;
    Zorvat::AttackInstance a;
    a.srcUnit = tower;
    a.tgtUnit = creep;
    a.Process();
    creep->ApplyEffect(a);
    EXPECT_FLOAT_EQ(creep->HP, 100);
    // Invincibility is judged when an attack instance lands. Damage applied directly goes past
    // that check and takes its 10 HP.
    creep->ApplyDamage(10, "src", nullptr);
    EXPECT_FLOAT_EQ(creep->HP, 90);
}

TEST_F(CreepDamageTest, GenericRangeQueryByMask) {
    Tessik::GameControl::maskCreep = 1u << 31;
    Tessik::GameControl::maskTower = 1u << 29;
    auto* manager =
        engine::GameObject::Create("BuildManager")->AddComponent<Tessik::BuildManager>();
    auto* tower = Make<UnitTower>("tower", {1, 0, 0});
    manager->allTowerList.emplace_back(tower);
    UnitCreep* near = Creep(10, {1, 0, 0});
    UnitCreep* far = Creep(10, {4, 0, 0});
    SpawnManager::allCreepList.emplace_back(near);
    SpawnManager::allCreepList.emplace_back(far);

    // 64.5 game units: the creeps' query reaches 1 + 75/64.5 world units, the towers' 1.
    using Tessik::GameControl;
    // The creep query reaches about 2.16 world units, so the creep at 1 is found and the one at 4
    // is not.
    EXPECT_EQ(GameControl::GetUnitWithinRange<UnitCreep>({}, 1u << 31, 64.5f, 0, false),
              (std::vector<UnitCreep*>{near}));
    EXPECT_EQ(GameControl::GetUnitWithinRange<Zorvat::Unit>({}, 1u << 29, 64.5f, 0, false),
              (std::vector<Zorvat::Unit*>{tower}));
    // The mask chooses which list is searched and the template type filters what comes back, so
    // asking the creep list for towers yields nothing. A mask matching neither list finds nothing,
    // even at range 500.
    EXPECT_TRUE(GameControl::GetUnitWithinRange<UnitTower>({}, 1u << 31, 64.5f, 0, false).empty());
    EXPECT_TRUE(GameControl::GetUnitWithinRange<Zorvat::Unit>({}, 1u << 5, 500, 0, false).empty());
}

}  // namespace
