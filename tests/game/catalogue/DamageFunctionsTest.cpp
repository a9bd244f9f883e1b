// The catalogue's damage and splash-radius functions, called as the attack calculation does.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/AttackInstance.h"
#include "game/core/GameControl.h"

namespace catalogue_test {
namespace {

using namespace Assets::TowerDefinitions;
using Zorvat::Unit;
using Zorvat::UnitTower;

// Fixture for the damage and splash tests. Each test makes a tower, feeds its own base damage
// through Apply, and compares the result with the base times or plus the family's rule.
// CreepsNearby replaces the area query for families that count or hit a crowd, and the two fields
// below show what was asked.
class DamageFunctions : public CatalogueFixture {
  protected:
    // The creep query answers `nearby` creeps whatever is asked, recording the last request.
    void CreepsNearby(std::vector<Unit*> nearby) {
        // The closure holds the fixture's this pointer and its own copy of the list, so it may
        // outlive the call that installed it but must not run after the fixture is gone.
        CatalogueQueries::creepsWithinRange = [this, nearby](const glm::vec3& pos, float range) {
            lastQueryPos = pos;
            lastQueryRange = range;
            return nearby;
        };
    }
    static std::vector<Unit*> Creeps(int n) {
        std::vector<Unit*> creeps;
        for (int i = 0; i < n; ++i) creeps.push_back(MakeCreep(100, 100));
        return creeps;
    }
    static float Apply(UnitTower* tower, const Attack& attack) {
        return tower->DamageMethod(tower->GetDamage(), attack);
    }
    // The tower fills both of the first two fields, and the fourth stays null, so a test that
    // needs a projectile sets Shoot on the returned value.
    static Attack AttackOn(UnitTower* tower, Unit* target, int count = 1) {
        return Attack{tower, tower, target, nullptr, count};
    }

    // Starting at -1 means that a query that never ran cannot match an expected position or range.
    glm::vec3 lastQueryPos{-1};
    float lastQueryRange = -1;
};

TEST_F(DamageFunctions, ImpulseScalesWithDistanceToItsTarget) {
    UnitTower* impulse = MakeTower(_TowerType::Impulse, 1);
    Unit* far = MakeCreep(100, 100, {World(1500), 0, 0});
    // Both distances fit 5000 * distance / 1000: 1500 gives 7500 and 500 gives 2500. The tolerance
    // absorbs rounding from the unit conversion. Without a target there is no distance, and the
    // base 5000 comes back.
    EXPECT_NEAR(Apply(impulse, AttackOn(impulse, far)), 7500, 0.5);
    Unit* near = MakeCreep(100, 100, {0, 0, World(500)});
    EXPECT_NEAR(Apply(impulse, AttackOn(impulse, near)), 2500, 0.5);
    EXPECT_FLOAT_EQ(Apply(impulse, AttackOn(impulse, nullptr)), 5000);
}

TEST_F(DamageFunctions, LaserLosesATenthPerExtraCreepDownToHalf) {
    UnitTower* laser = MakeTower(_TowerType::Laser, 1);
    Unit* target = MakeCreep(100, 100, {1, 0, 2});
    // The first creep costs nothing and each further one takes 10%: five creeps give 6000 * 0.6 =
    // 3600. Nine would give 1200 but stop at the floor of half, 3000, and zero creeps must not
    // raise the damage above 6000.
    const std::pair<int, float> cases[] = {{1, 6000}, {2, 5400}, {3, 4800}, {5, 3600},
                                           {6, 3000}, {9, 3000}, {0, 6000}};
    for (auto [near, expected] : cases) {
        CreepsNearby(Creeps(near));
        EXPECT_NEAR(Apply(laser, AttackOn(laser, target)), expected, 0.01) << near << " creeps";
    }
    // The query is centred on the target's position. These values remain from the last case of the
    // loop.
    EXPECT_EQ(lastQueryPos, glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(lastQueryRange, 200);
    EXPECT_FLOAT_EQ(Apply(laser, AttackOn(laser, nullptr)), 6000);
}

TEST_F(DamageFunctions, DiseaseGrowsAsItsTargetWeakens) {
    UnitTower* disease = MakeTower(_TowerType::Disease, 1);  // 120
    // The factor is 2 at full health and 11 at a tenth of it. A target with no health left, no
    // maximum health or no target at all gives 0, not the plain 120.
    EXPECT_FLOAT_EQ(Apply(disease, AttackOn(disease, MakeCreep(10, 100))), 120 * 11);
    EXPECT_FLOAT_EQ(Apply(disease, AttackOn(disease, MakeCreep(100, 100))), 120 * 2);
    EXPECT_EQ(Apply(disease, AttackOn(disease, MakeCreep(0, 100))), 0);
    EXPECT_EQ(Apply(disease, AttackOn(disease, MakeCreep(-5, 100))), 0);
    EXPECT_EQ(Apply(disease, AttackOn(disease, MakeCreep(50, 0))), 0);
    EXPECT_EQ(Apply(disease, AttackOn(disease, nullptr)), 0);
}

TEST_F(DamageFunctions, PoisonTriplesAndSplashesWideOnEveryFourthAttack) {
    UnitTower* poison = MakeTower(_TowerType::Poison, 1);  // 250, splash 200
    Unit* target = MakeCreep(100, 100);
    Zorvat::AttackInstance instance;
    for (int count = 0; count <= 12; ++count) {
        // Zero is also divisible by four, so the damage rule needs the count > 0 test: attack 0
        // deals 250 with radius 300, while attack 4 deals 750 with radius 300.
        const bool super = count > 0 && count % 4 == 0;
        EXPECT_FLOAT_EQ(Apply(poison, AttackOn(poison, target, count)), super ? 750 : 250)
            << "attack " << count;
        instance.attackCount = count;
        // The splash rule counts attack 0 as a fourth too.
        EXPECT_FLOAT_EQ(poison->AoeRadiusMethod(poison->aoeRadius, HitShoot{&instance, nullptr}),
                        count % 4 == 0 ? 300 : 200)
            << "attack " << count;
    }
    // With no attack instance there is no count to read, so the radius passed in comes back
    // unchanged.
    EXPECT_FLOAT_EQ(poison->AoeRadiusMethod(200, HitShoot{}), 200);
}

TEST_F(DamageFunctions, HailsFourteenthAttackIsAShockwaveAroundTheTower) {
    UnitTower* hail = MakeTower(_TowerType::Hail, 1, {3, 0, 4});  // 800, damage type Light
    // Only the address matters: it serves as a distinct non-null clip that the hook stores and the
    // last check compares.
    static const char sound = 0;
    hail->AbilitySound = reinterpret_cast<const engine::AudioClip*>(&sound);
    // The halving expected below comes from this table; an unloaded table gives a modifier of 1.
    DamageTable::LoadTemplate();
    std::vector<Unit*> creeps;
    for (int i = 0; i < 40; ++i) {
        // Health is far above the largest hit, 4000 halved to 2000, so every creep survives and
        // its loss can be read exactly.
        creeps.push_back(MakeCreep(100000, 100000));
        creeps.back()->armorType = 4;  // Earth armour takes half from Light
    }
    CreepsNearby(creeps);
    std::vector<const engine::AudioClip*> played;
    CatalogueQueries::playTowerSound = [&](const engine::AudioClip* c) { played.push_back(c); };
    engine::Log::Clear();

    // The same seed replays the draws: one per creep, in list order.
    engine::Random::InitState(7);
    std::vector<float> expected;
    // A draw of at most 0.15 makes the hit critical, five times the base: 800 becomes 4000.
    for (size_t i = 0; i < creeps.size(); ++i)
        expected.push_back(engine::Random::value() <= 0.15f ? 4000 : 800);
    // Rewinds the generator to the start of the sequence just replayed. Any draw between here and
    // the attack would shift the pairing of draws and creeps.
    engine::Random::InitState(7);

    // The shockwave deals its damage itself, so the method returns 0 for the ordinary hit.
    // creeps[0] is both target and bystander, and the loop below expects it to be hit only once.
    EXPECT_EQ(Apply(hail, AttackOn(hail, creeps[0], 14)), 0);
    EXPECT_EQ(lastQueryPos, glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(lastQueryRange, 1750);
    int criticals = 0;
    for (size_t i = 0; i < creeps.size(); ++i) {
        EXPECT_FLOAT_EQ(100000 - creeps[i]->HP, expected[i] * 0.5f) << "creep " << i;
        criticals += expected[i] > 800;
    }
    // Makes sure the seed produced both outcomes, so the comparison above covered plain and
    // critical hits.
    EXPECT_GT(criticals, 0);
    EXPECT_LT(criticals, 40);
    int logged = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
        logged += line.text.find("Hail Effect (lvl1) damages") != std::string::npos;
    EXPECT_EQ(logged, 40);
    // One sound for the whole wave, not one per creep.
    EXPECT_EQ(played, std::vector<const engine::AudioClip*>{hail->AbilitySound});
    // The lists are static and would otherwise stay loaded for tests that run later in the same
    // process.
    DamageTable::armorTypeList.clear();
    DamageTable::damageTypeList.clear();
}

TEST_F(DamageFunctions, HailsOrdinaryAttacksHitHardAboutOneTimeInSeven) {
    UnitTower* hail = MakeTower(_TowerType::Hail, 2);  // 4000
    Unit* target = MakeCreep(100, 100);
    // Checked before the generator is seeded, so attack 0 has to give the plain 4000 without
    // depending on a draw.
    EXPECT_FLOAT_EQ(Apply(hail, AttackOn(hail, target, 0)), 4000);
    engine::Random::InitState(11);
    int criticals = 0;
    // Stops at 13 because attack 14 is the shockwave. The 260 attacks at 15% should give about 39
    // criticals, so the bounds of 10 and 80 leave wide room.
    for (int count = 1; count <= 13; ++count) {
        for (int k = 0; k < 20; ++k) {
            const float dmg = Apply(hail, AttackOn(hail, target, count));
            EXPECT_TRUE(dmg == 4000 || dmg == 20000) << dmg;
            criticals += dmg == 20000;
        }
    }
    EXPECT_GT(criticals, 10);
    EXPECT_LT(criticals, 80);
    EXPECT_FLOAT_EQ(target->HP, 100);  // only the shockwave hits directly
}

TEST_F(DamageFunctions, ObliterationSplashGrowsWithDistanceTravelled) {
    UnitTower* tower = MakeTower(_TowerType::Obliteration, 1);
    static const char sound = 0;
    tower->AbilitySound = reinterpret_cast<const engine::AudioClip*>(&sound);
    int played = 0;
    CatalogueQueries::playTowerSound = [&](const engine::AudioClip*) { ++played; };
    Zorvat::AttackInstance instance;
    instance.srcTower = tower;
    // The radius gains 150 for every 575 travelled, so 575 gives 300, and it stops growing at 1150
    // with 450.
    const std::pair<float, float> cases[] = {{0, 150}, {575, 300}, {1150, 450}, {3000, 450}};
    for (auto [travelled, radius] : cases) {
        // Both ends share the offset (1, 0, 1), so a distance measured from the world origin would
        // give the wrong radius.
        Zorvat::ShootObject* shoot = MakeShoot({1, 0, 1}, {1, 0, 1 + World(travelled)});
        EXPECT_NEAR(tower->AoeRadiusMethod(tower->aoeRadius, HitShoot{&instance, shoot}), radius,
                    0.01)
            << travelled;
    }
    // Each of the four radius calls plays the sound once.
    EXPECT_EQ(played, 4);
    EXPECT_FLOAT_EQ(tower->AoeRadiusMethod(150, HitShoot{}), 150);
}

TEST_F(DamageFunctions, TidalSplashShrinksAndDamageGrowsWithItsStreak) {
    UnitTower* tidal = MakeTower(_TowerType::Tidal, 1);  // 600, splash 400
    Zorvat::ShootObject* shoot = MakeShoot({}, {});
    shoot->SetTidalAOEReduction(30);
    // The splash reduction is read from the projectile, 400 - 30 = 370, and works without an
    // attack instance; the damage bonus below is read from the tower.
    EXPECT_FLOAT_EQ(tidal->AoeRadiusMethod(tidal->aoeRadius, HitShoot{nullptr, shoot}), 370);
    tidal->tidalDmgAddition = 120;
    EXPECT_FLOAT_EQ(Apply(tidal, AttackOn(tidal, nullptr)), 720);
}

TEST_F(DamageFunctions, StreakAndStateFunctionsReadTheTower) {
    UnitTower* light = MakeTower(_TowerType::Light, 1);  // 120, ability damage 6
    light->lightCounter = 3;
    // Each count adds the ability damage: 120 + 3 * 6 = 138.
    EXPECT_FLOAT_EQ(Apply(light, AttackOn(light, nullptr)), 138);

    UnitTower* atom = MakeTower(_TowerType::Atom, 1);  // 300
    EXPECT_FLOAT_EQ(Apply(atom, AttackOn(atom, nullptr)), 300);
    atom->AtomCounter = 2;
    // The 15% steps compound instead of adding up: two give 396.75, not 390.
    EXPECT_FLOAT_EQ(Apply(atom, AttackOn(atom, nullptr)), 300 * 1.15f * 1.15f);

    UnitTower* ephemeral = MakeTower(_TowerType::Ephemeral, 1);  // 2400
    ephemeral->ephemeralDmgMultiplier = 0.5f;
    EXPECT_FLOAT_EQ(Apply(ephemeral, AttackOn(ephemeral, nullptr)), 1200);
}

TEST_F(DamageFunctions, ElectricityWeakensWithEachBounce) {
    UnitTower* tower = MakeTower(_TowerType::Electricity, 1);  // 220
    Zorvat::ShootObject* shoot = MakeShoot({}, {});
    Attack attack = AttackOn(tower, nullptr);
    EXPECT_FLOAT_EQ(Apply(tower, attack), 220);
    attack.Shoot = shoot;
    // A projectile that has not bounced yet deals the same as no projectile; two bounces leave
    // 70%, or 154.
    EXPECT_FLOAT_EQ(Apply(tower, attack), 220);
    shoot->chainShootCount = 2;
    EXPECT_FLOAT_EQ(Apply(tower, attack), 220 * 0.7f);
}

TEST_F(DamageFunctions, NatureGrowsWithTheCrowdAroundItsTarget) {
    UnitTower* nature = MakeTower(_TowerType::Nature, 1);  // 75
    Unit* target = MakeCreep(100, 100, {5, 0, 0});
    CreepsNearby(Creeps(3));
    // Three creeps raise 75 to 102, which fits 12% per creep.
    EXPECT_FLOAT_EQ(Apply(nature, AttackOn(nature, target)), 75 * 1.36f);
    EXPECT_EQ(lastQueryPos, glm::vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(lastQueryRange, 150);
    EXPECT_FLOAT_EQ(Apply(nature, AttackOn(nature, nullptr)), 75);
}

TEST_F(DamageFunctions, MushroomHitsHealthyTargetsHarder) {
    UnitTower* mushroom = MakeTower(_TowerType::Mushroom, 1);  // 200
    // The share of health left is added to a factor of 1: full health doubles 200, a quarter gives
    // 250. Zero maximum health has no share to compute and leaves the base.
    EXPECT_FLOAT_EQ(Apply(mushroom, AttackOn(mushroom, MakeCreep(100, 100))), 400);
    EXPECT_FLOAT_EQ(Apply(mushroom, AttackOn(mushroom, MakeCreep(25, 100))), 250);
    EXPECT_FLOAT_EQ(Apply(mushroom, AttackOn(mushroom, MakeCreep(25, 0))), 200);
    EXPECT_FLOAT_EQ(Apply(mushroom, AttackOn(mushroom, nullptr)), 200);
}

TEST_F(DamageFunctions, LifeHitsHarderAtFiftyLives) {
    UnitTower* life = MakeTower(_TowerType::Life, 1);            // 600
    EXPECT_FLOAT_EQ(Apply(life, AttackOn(life, nullptr)), 600);  // no match controller
    // The controller's lives only; its scene start-up is not needed here.
    Tessik::GameControl control;
    Tessik::GameControl::instance = &control;
    control.playerLife = 49;
    EXPECT_FLOAT_EQ(Apply(life, AttackOn(life, nullptr)), 600);
    control.playerLife = 50;
    // The threshold includes 50 itself, and the bonus is 40%: 600 * 1.4 = 840.
    EXPECT_FLOAT_EQ(Apply(life, AttackOn(life, nullptr)), 840);
    // The controller lives on this test's stack, so the static pointer must be cleared before it
    // goes out of scope.
    Tessik::GameControl::instance = nullptr;
}

}  // namespace
}  // namespace catalogue_test
