// The 44-entry catalogue: invariants over every row, level records and applying an entry.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CatalogueFixture.h"
#include "game/catalogue/ListExtensions.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/TowerTexts.h"
#include "game/catalogue/ZorTowerSetup.h"

namespace catalogue_test {
namespace {

using namespace Assets::TowerDefinitions;
using Zorvat::UnitTower;

// The number of levels follows from the number of elements alone. Entries with none and the one
// with six both fall to the default of one level.
int ExpectedLevels(size_t elementCount) {
    switch (elementCount) {
        case 1:
            return 4;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return 1;  // Arrow, Cannon, Periodic
    }
}

// The eight slowing and curse triples.
bool IsSupportTriple(_TowerType t) {
    // Static, so the set is built on the first call and reused for the other rows.
    static const std::set<_TowerType> support = {
        _TowerType::Windstorm, _TowerType::Corrosion, _TowerType::Polar,       _TowerType::Muck,
        _TowerType::Nova,      _TowerType::Jinx,      _TowerType::Incantation, _TowerType::Roots};
    return support.count(t) > 0;
}

// Gives one tier per level, in level order. The length has to agree with ExpectedLevels, because
// the test reads both lists with the same index.
std::vector<_BuffPriority> ExpectedBuffTiers(const IElementTower& e) {
    using B = _BuffPriority;
    const _TowerType t = e.Type();
    // Checked before the switch, which goes by element count and would otherwise give these three
    // ordinary tiers.
    if (t == _TowerType::Well || t == _TowerType::Blacksmith || t == _TowerType::Trickery)
        return {B::NonBuffable, B::NonBuffable, B::NonBuffable};
    switch (e.ElementList().size()) {
        case 0:
            return {B::None};
        case 1:
            return {B::Tier1Single, B::Tier2Single, B::Tier3Single, B::Tier4Special};
        case 2:
            return {B::Tier1Dual, B::Tier2Dual, B::Tier3Dual};
        case 3:
            // The support triples have as many elements as the others, so only the type can tell
            // them apart.
            if (IsSupportTriple(t)) return {B::Tier1Support, B::Tier2Support};
            return {B::Tier1Triple, B::Tier2Triple};
        default:
            return {B::Tier4Special};
    }
}

// Damage grows by x7, x7, x4 for single-element towers and x5 per level otherwise.
float LevelFactor(size_t elementCount, int fromLevel) {
    // Takes the level being left, not the one reached. Water has 350 at level 2, times 7 is 2450
    // at level 3, and times 4 is 9800 at level 4.
    if (elementCount == 1) return fromLevel == 3 ? 4.f : 7.f;
    return 5.f;
}

// Walks the catalogue once and gathers types and element combinations on the way, so repeats
// between rows are found as well as faults within one.
TEST(CatalogueTable, EveryRowKeepsTheCatalogueInvariants) {
    const auto towers = TowerDefinitions::GetTowers();
    ASSERT_EQ(towers.size(), 44u);
    std::set<_TowerType> types;
    std::set<std::string> combinationKeys;
    for (size_t i = 0; i < towers.size(); ++i) {
        const IElementTower& e = *towers[i];
        SCOPED_TRACE(e.Name());
        EXPECT_EQ(e.Number(), static_cast<int>(i));
        // The insert reports false when the type is already in the set.
        EXPECT_TRUE(types.insert(e.Type()).second) << "type listed twice";
        // Two shown names differ from their type names, Flamethrower in its capital letter and
        // Root in its number; the rest must be equal.
        const std::string expectedName = e.Type() == _TowerType::FlameThrower ? "Flamethrower"
                                         : e.Type() == _TowerType::Roots
                                             ? "Root"
                                             : std::string(TowerTypeName(e.Type()));
        EXPECT_EQ(e.Name(), expectedName);
        // Level 0 means that no level has been chosen yet; a fresh entry has no current level
        // record.
        EXPECT_EQ(e.Level(), 0);
        EXPECT_GE(e.DamageType(), 0);
        EXPECT_LE(e.DamageType(), 6);
        EXPECT_LE(static_cast<int>(e.TargetPriority()), 4);

        const std::vector<int>& elements = e.ElementList();
        // Counts of four and five elements do not occur: the catalogue goes from triples straight
        // to all six.
        const std::set<size_t> families = {0, 1, 2, 3, 6};
        EXPECT_TRUE(families.count(elements.size()));
        for (size_t k = 0; k < elements.size(); ++k) {
            EXPECT_GE(elements[k], 1);
            EXPECT_LE(elements[k], 6);
            if (k > 0) {
                // Strictly ascending also rules out a repeated element, and it gives each
                // combination a single spelling, which the key below depends on.
                EXPECT_LT(elements[k - 1], elements[k]) << "not ascending";
            }
        }
        if (!elements.empty()) {
            // No two entries may be made of the same elements. Entries without elements are left
            // out, since they would share one empty key.
            EXPECT_TRUE(combinationKeys.insert(ListExtensions::ReturnString(elements)).second);
        }
        // A single-element tower deals its own element's damage.
        if (elements.size() == 1) {
            EXPECT_EQ(e.DamageType(), elements[0]);
        }

        // Texts are looked up by the number of the type, not by the position in the catalogue.
        EXPECT_EQ(e.Tip(), TowerTip(static_cast<int>(e.Type())));
        EXPECT_FALSE(e.Tip().empty());

        const std::vector<LevelStat>& levels = e.LevelStats();
        // Stops the test on a mismatch, because the loop below reads the tier list by level index.
        ASSERT_EQ(static_cast<int>(levels.size()), ExpectedLevels(elements.size()));
        const std::vector<_BuffPriority> tiers = ExpectedBuffTiers(e);
        for (size_t k = 0; k < levels.size(); ++k) {
            const LevelStat& s = levels[k];
            EXPECT_EQ(s.Level, static_cast<int>(k) + 1);
            EXPECT_FALSE(s.Name.empty());
            EXPECT_EQ(s.Description, TowerLevelDescription(static_cast<int>(e.Type()), s.Level));
            EXPECT_EQ(s.BuffPriority, tiers[k]) << "level " << s.Level;
            if (k > 0) {
                // Checks the growth from one level to the next, not fixed amounts, so changing a
                // level 1 value means changing the later levels with it. A tower without ability
                // damage passes, as 0 times the factor stays 0.
                const float f = LevelFactor(elements.size(), levels[k - 1].Level);
                EXPECT_FLOAT_EQ(s.Damage, levels[k - 1].Damage * f) << "level " << s.Level;
                EXPECT_FLOAT_EQ(s.AbilityDamage, levels[k - 1].AbilityDamage * f);
            }
        }
        EXPECT_EQ(levels[0].Name, expectedName) << "level 1 carries the tower's own name";
    }
    EXPECT_EQ(types.size(), 44u);
}

// Each part is the combination with one element taken out, so a pair has two parts and a triple
// three: {2, 4, 6} comes from {4, 6}, {2, 6} and {2, 4}.
TEST(CatalogueTable, EveryCombinationIsMadeFromEntriesThatExist) {
    for (const auto& e : TowerDefinitions::GetTowers()) {
        const std::vector<int>& elements = e->ElementList();
        // Single elements, towers without elements and the six-element tower are not made this
        // way.
        if (elements.size() != 2 && elements.size() != 3) continue;
        SCOPED_TRACE(e->Name());
        const auto parts = TowerUtility::GetUpgradedFrom(e->Number());
        ASSERT_EQ(parts.size(), elements.size());
        for (const auto& part : parts) {
            EXPECT_EQ(part->ElementList().size(), elements.size() - 1);
            for (int element : part->ElementList())
                EXPECT_TRUE(std::count(elements.begin(), elements.end(), element));
        }
    }
}

// Tests in both directions: a listed tower must have its hook and an unlisted one must not. Poison
// and Tidal carry both hooks, Obliteration only the one for the radius.
TEST(CatalogueTable, HooksSitOnTheTowersWhoseAttacksScale) {
    const std::set<_TowerType> damage = {
        _TowerType::Nature,   _TowerType::Light,     _TowerType::Poison,  _TowerType::Electricity,
        _TowerType::Mushroom, _TowerType::Life,      _TowerType::Disease, _TowerType::Atom,
        _TowerType::Impulse,  _TowerType::Ephemeral, _TowerType::Tidal,   _TowerType::Hail,
        _TowerType::Laser};
    const std::set<_TowerType> radius = {_TowerType::Poison, _TowerType::Tidal,
                                         _TowerType::Obliteration};
    for (const auto& e : TowerDefinitions::GetTowers()) {
        SCOPED_TRACE(e->Name());
        EXPECT_EQ(static_cast<bool>(e->DamageMethod()), damage.count(e->Type()) > 0);
        EXPECT_EQ(static_cast<bool>(e->AoeRadiusMethod()), radius.count(e->Type()) > 0);
    }
}

TEST(CatalogueTable, EachCallBuildsFreshEntries) {
    auto first = TowerDefinitions::GetTowers();
    // Changed before the second call, so an entry shared between calls would show level 3 there.
    // Entries carry a level that can be set, which is why callers must not share them.
    first[2]->SetLevel(3);
    auto second = TowerDefinitions::GetTowers();
    EXPECT_EQ(second[2]->Level(), 0);
    EXPECT_NE(first[2].get(), second[2].get());
}

TEST(CatalogueTable, TheEntryOfATypeIsTheFirstOfItsTypeInTheCatalogue) {
    std::set<_TowerType> seen;
    for (const auto& e : TowerDefinitions::GetTowers()) {
        // Only the first entry of a type is compared, as that is the one a lookup by type has to
        // give.
        if (!seen.insert(e->Type()).second) continue;
        SCOPED_TRACE(e->Name());
        const auto one = TowerDefinitions::GetTower(e->Type());
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->Number(), e->Number());
        EXPECT_EQ(one->Name(), e->Name());
        EXPECT_EQ(one->LevelStats().size(), e->LevelStats().size());
        EXPECT_EQ(one->Level(), 0);  // fresh
    }
    // A value that belongs to no type gives null, so callers have to check the result.
    EXPECT_EQ(TowerDefinitions::GetTower(static_cast<_TowerType>(-1)), nullptr);
}

TEST(CatalogueTable, GetLevelStatsAnswersTheCurrentLevelOrAnEmptyRecord) {
    auto water = TowerUtility::GetTowerByType(_TowerType::Water);
    water->SetLevel(2);
    EXPECT_EQ(water->GetLevelStats().Name, "Focused Water");
    EXPECT_FLOAT_EQ(water->GetLevelStats().Damage, 350);
    // Water has levels 1 to 4; these lie below, above and at a negative number, and none may read
    // outside the list.
    for (int missing : {0, 5, -1}) {
        water->SetLevel(missing);
        const LevelStat empty = water->GetLevelStats();
        EXPECT_EQ(empty.Name, "");
        EXPECT_EQ(empty.Level, 0);
        EXPECT_EQ(empty.Damage, 0);
    }
}

class ApplyCatalogue : public CatalogueFixture {};

TEST_F(ApplyCatalogue, CopiesTheEntryAndTheLevelRecordIntoTheTower) {
    UnitTower* tower = MakeTower(_TowerType::Water, 3);
    // The name is the entry's name plus the level number. The level record's own name, such as
    // "Focused Water" for level 2, is not used here.
    EXPECT_EQ(tower->unitName, "Water 3");
    // The 1 is Water's type number, the same key the walk over all rows uses for its texts.
    EXPECT_EQ(tower->description, TowerLevelDescription(1, 3));
    EXPECT_FLOAT_EQ(tower->damage, 2450);
    EXPECT_EQ(tower->buffPriority, _BuffPriority::Tier3Single);
    EXPECT_EQ(tower->zorList, std::vector<int>{1});
    EXPECT_FLOAT_EQ(tower->range, 900);
    EXPECT_FLOAT_EQ(tower->aoeRadius, 200);
    EXPECT_FLOAT_EQ(tower->cooldown, 0.66f);
    EXPECT_FLOAT_EQ(tower->abilityRange, 350);
    EXPECT_FLOAT_EQ(tower->abilityEffectMultiplier, 0.25f);
    EXPECT_EQ(tower->damageType, 1);
    EXPECT_EQ(tower->targetPriority, Zorvat::_TargetPriority::Nearest);
    EXPECT_TRUE(tower->useStandardTurretRoutine);
    EXPECT_EQ(tower->level, 3);
    // Water has no damage function: the identity stands in.
    ASSERT_TRUE(tower->DamageMethod);
    EXPECT_FLOAT_EQ(tower->DamageMethod(123, Attack{}), 123);
    ASSERT_TRUE(tower->AoeRadiusMethod);
    EXPECT_FLOAT_EQ(tower->AoeRadiusMethod(45, HitShoot{}), 45);
    // The field keeps game units, while GetRange() answers in world units.
    EXPECT_FLOAT_EQ(tower->GetRange(), World(900));
}

// Each value is read from a tower that has something other than a plain default there, so a field
// left out of the copy shows up.
TEST_F(ApplyCatalogue, CopiesLevelAbilityAndBuffValues) {
    UnitTower* polar = MakeTower(_TowerType::Polar, 2);
    EXPECT_FLOAT_EQ(polar->abilityMultiplier, 0.3f);
    EXPECT_EQ(polar->buffPriority, _BuffPriority::Tier2Support);
    UnitTower* well = MakeTower(_TowerType::Well, 3);
    EXPECT_FLOAT_EQ(well->buffMultiplier, 0.5f);
    UnitTower* fire = MakeTower(_TowerType::Fire, 4);
    EXPECT_FLOAT_EQ(fire->abilityDamage, 2156);
    UnitTower* magic = MakeTower(_TowerType::Magic, 1);
    EXPECT_FLOAT_EQ(magic->minRange, 600);
    UnitTower* nova = MakeTower(_TowerType::Nova, 1);
    EXPECT_FALSE(nova->useStandardTurretRoutine);
}

// At level 1 the number is left out but the blank before it stays. The blank is part of the
// expected text, so trimming the name would fail here.
TEST_F(ApplyCatalogue, LevelOneNameEndsInABlank) {
    EXPECT_EQ(MakeTower(_TowerType::Arrow, 1)->unitName, "Arrow ");
    EXPECT_EQ(MakeTower(_TowerType::FlameThrower, 1)->unitName, "Flamethrower ");
    EXPECT_EQ(MakeTower(_TowerType::Roots, 2)->unitName, "Root 2");
}

// Level values and entry values are copied separately. Without a level record the damage is 0 and
// the description says so, but the requested level stays and the range still arrives.
TEST_F(ApplyCatalogue, ALevelWithoutRecordLeavesANamedTowerWithNoMatch) {
    UnitTower* tower = MakeTower(_TowerType::Vapor, 4);
    EXPECT_EQ(tower->unitName, "Vapor 4");
    EXPECT_EQ(tower->description, "No Match Found");
    EXPECT_EQ(tower->damage, 0);
    EXPECT_EQ(tower->level, 4);
    EXPECT_FLOAT_EQ(tower->range, 700);  // the entry's own values still apply
}

TEST_F(ApplyCatalogue, AbilitySoundFallsBackToTheHitSound) {
    static const char hit = 0, ability = 0;
    const auto* hitClip = reinterpret_cast<const engine::AudioClip*>(&hit);
    const auto* abilityClip = reinterpret_cast<const engine::AudioClip*>(&ability);

    // The hook runs inside MakeTower, so it must be set first. It refers to locals of this test
    // and must not be called after the test ends.
    CatalogueQueries::getSounds = [&](UnitTower& t) { t.HitSound = hitClip; };
    UnitTower* onlyHit = MakeTower(_TowerType::Arrow, 1);
    EXPECT_EQ(onlyHit->AbilitySound, hitClip);

    // Replaces the hook above. With both sounds given, the hit sound must not overwrite the
    // ability sound.
    CatalogueQueries::getSounds = [&](UnitTower& t) {
        t.HitSound = hitClip;
        t.AbilitySound = abilityClip;
    };
    UnitTower* both = MakeTower(_TowerType::Hail, 1);
    EXPECT_EQ(both->HitSound, hitClip);
    EXPECT_EQ(both->AbilitySound, abilityClip);
}

TEST_F(ApplyCatalogue, TowerSetupAppliesTheCatalogueAndAnswersTheSameTower) {
    // Made by hand, because MakeTower would already apply the catalogue and hide whether
    // GetTowerStats does.
    auto* tower = engine::GameObject::Create("t")->AddComponent<UnitTower>();
    tower->type = _TowerType::Laser;
    tower->level = 2;
    UnitTower& result = ZorTowerSetup::GetTowerStats(*tower);
    // Compares addresses: the answer has to be the same object, changed in place, not a filled
    // copy.
    EXPECT_EQ(&result, tower);
    EXPECT_EQ(tower->unitName, "Laser 2");
    EXPECT_FLOAT_EQ(tower->damage, 30000);
    EXPECT_TRUE(tower->isTower);
    EXPECT_EQ(tower->gameObject()->layer, 29);
    // The level record keeps its own name, "Phasor", beside the tower's "Laser 2".
    EXPECT_EQ(tower->GetLevelStats(nullptr).Name, "Phasor");
}

}  // namespace
}  // namespace catalogue_test
