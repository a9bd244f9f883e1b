// Landing an attack instance on a unit: the four outcomes, their lines and the damage.
#include "game/combat/AttackInstance.h"
#include "game/towers/UnitTower.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using combat_test::CombatFixture;
using Zorvat::AttackInstance;
using Zorvat::Unit;
using Zorvat::UnitTower;

// A creep-like unit whose invincibility a test switches.
class ShieldedUnit : public Unit {
  public:
    bool invincible = false;
    int deaths = 0;
    void Awake() override {
        // The flag makes the unit count as a creep, without which ApplyEffect would not consider
        // its invincibility.
        isCreep = true;
        Unit::Awake();
    }
    bool IsInvincible() override { return invincible; }
    bool Dead(Unit* killer) override {
        const bool died = Unit::Dead(killer);
        if (died) ++deaths;
        // The killer is recorded on each call, even one that finds the unit already dead, while
        // deaths rises only when the base class reports a real death.
        lastKiller = killer;
        return died;
    }
    Unit* lastKiller = nullptr;
};

class AttackOutcomeTest : public CombatFixture {
  protected:
    // The base fixture has to go first, since it starts the match whose damage matrix the shots
    // use. With these values a shot deals 10 × 2 = 20 against 50 HP.
    void SetUp() override {
        CombatFixture::SetUp();
        tower = Make<UnitTower>("Arrow Tower");
        tower->type = _TowerType::Arrow;
        tower->level = 2;
        tower->damage = 10;
        tower->damageType = 6;  // Darkness
        creep = Make<ShieldedUnit>("Creep");
        creep->armorType = 1;  // Water: Darkness doubles
        creep->HP = 50;
    }
    // The shot is computed at once against the creep's current HP. Whether a test changes HP
    // before or after calling this decides if the shot predicts a kill.
    AttackInstance Shot() const {
        AttackInstance a;
        a.srcUnit = tower;
        a.tgtUnit = creep;
        a.Process();
        return a;
    }
    UnitTower* tower = nullptr;
    ShieldedUnit* creep = nullptr;
};

TEST_F(AttackOutcomeTest, HitLogsThenTakesTheDamage) {
    AttackInstance a = Shot();
    creep->ApplyEffect(a);
    EXPECT_FLOAT_EQ(creep->HP, 30);
    EXPECT_FALSE(creep->dead);
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Arrow Tower - lvl2 (Darkness) attacks Creep for 20. "}));
}

TEST_F(AttackOutcomeTest, PredictedKillFinishesTheTargetWithTheAttackerAsKiller) {
    creep->HP = 20;
    // 20 damage against 20 HP is an exact kill. The prediction made here, and not the HP left
    // after landing, is what finishes the target.
    AttackInstance a = Shot();
    ASSERT_TRUE(a.destroy);
    creep->ApplyEffect(a);
    EXPECT_TRUE(creep->dead);
    EXPECT_EQ(creep->lastKiller, tower);
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Arrow Tower - lvl2 (Darkness) attacks Creep for 20. " +
                                        std::string(kRed) + "target is destroyed." + kEnd}));
}

TEST_F(AttackOutcomeTest, UnpredictedKillLeavesTheTargetAliveUntilTheNextDamage) {
    AttackInstance a = Shot();  // computed at 50 HP: no kill predicted
    creep->HP = 15;             // another tower's shot landed meanwhile
    creep->ApplyEffect(a);
    // 15 - 20 = -5, yet the creep lives on because the instance carries no predicted kill. Code
    // that looks for living creeps can therefore meet one with negative HP.
    EXPECT_FLOAT_EQ(creep->HP, -5);
    EXPECT_FALSE(creep->dead);
    // Even zero damage is enough, since ApplyDamage looks at the HP that remains and finishes a
    // unit at or below zero.
    creep->ApplyDamage(0, "src", nullptr);
    EXPECT_TRUE(creep->dead);
    EXPECT_EQ(creep->deaths, 1);
}

TEST_F(AttackOutcomeTest, AttackThatPredictedAKillFinishesASurvivorAtZero) {
    AttackInstance survivor = Shot();
    creep->HP = 15;
    creep->ApplyEffect(survivor);  // left at -5, alive
    AttackInstance next = Shot();  // predicts a kill against -5 HP
    ASSERT_TRUE(next.destroy);
    creep->ApplyEffect(next);
    EXPECT_TRUE(creep->dead);
}

struct MissCase {
    const char* name;
    bool dead, invincible, missed;
    const char* line;
};

// GoogleTest prints a type it does not know as raw bytes, which here would include pointer values
// that change from run to run.
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

// AttackOutcomeTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class AttackMissTable : public AttackOutcomeTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(AttackMissTable, NoDamageAndADeveloperLine) {
    const MissCase& c = GetParam();
    creep->dead = c.dead;
    creep->invincible = c.invincible;
    AttackInstance a = Shot();
    // Set after Shot, because the flag belongs to the instance. The damage is still computed as 20
    // for a dead or invincible target, which is why those lines quote it.
    a.missed = c.missed;

    // The same instance lands twice, first with developer mode off and then on. The single line
    // expected at the end must come from the second landing.
    Zorvat::ZorMode::devMode = false;
    creep->ApplyEffect(a);
    EXPECT_TRUE(InfoLines().empty());

    Zorvat::ZorMode::devMode = true;
    creep->ApplyEffect(a);
    EXPECT_FLOAT_EQ(creep->HP, 50);
    EXPECT_EQ(creep->deaths, 0);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{std::string(kGrey) + c.line + kEnd}));
}

// Dead is judged first, then invincible, then missed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AttackMissTable,
    ::testing::Values(MissCase{"Dead", true, true, true,
                               "Arrow Tower(Darkness) attacks Creep for 20. Target already dead."},
                      MissCase{"Invincible", false, true, true,
                               "Arrow Tower(Darkness) attacks Creep for 20. Target is invincible."},
                      MissCase{"Missed", false, false, true,
                               "Arrow Tower(Darkness) attacks Creep and missed. "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttackOutcomeTest, InvincibilityCountsOnlyForCreeps) {
    creep->isCreep = false;
    creep->invincible = true;
    AttackInstance a = Shot();
    creep->ApplyEffect(a);
    EXPECT_FLOAT_EQ(creep->HP, 30);
}

// Process is what fills in the tower, so without it there is no one to name in a line. The damage
// is taken as given and the matrix is not applied: 50 - 7 = 43, where doubling would leave 36.
TEST_F(AttackOutcomeTest, HitWithoutTowerOnlyTakesTheDamage) {
    AttackInstance a;  // never computed: no tower
    a.srcUnit = tower;
    a.tgtUnit = creep;
    a.damage = 7;
    creep->ApplyEffect(a);
    EXPECT_FLOAT_EQ(creep->HP, 43);
    EXPECT_TRUE(InfoLines().empty());
}

TEST_F(AttackOutcomeTest, DeadOutcomeWithNoTargetLeft) {
    Zorvat::ZorMode::devMode = true;
    AttackInstance a = Shot();
    // With the target gone its name comes out empty, which leaves the two spaces in "attacks  for"
    // below. Process ran earlier, so the tower and the 20 damage are still known.
    a.tgtUnit = nullptr;
    a.HitDead();
    a.HitInvincible();  // needs both units: nothing
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{
                  std::string(kGrey) +
                  "Arrow Tower(Darkness) attacks  for 20. Target already dead." + kEnd}));
}

}  // namespace
