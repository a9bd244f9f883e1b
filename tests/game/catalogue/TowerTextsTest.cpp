/*
 * Checks the lookups that give each of the 44 tower types, 0 to 43, its tip and its description
 * per level, and the empty text they return for a type or level outside the catalogue.
 * ExpectedLevels and HasEmptyDescription hold the test's own picture of that catalogue, and the
 * sweeping tests walk types and levels against it. Two of the sweeps pin which texts contain
 * typographic characters that are easy to lose in an edit. The remaining checks compare chosen
 * texts in full, so a changed number, space or quote in one of them fails.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalogue/TowerTexts.h"

using Assets::TowerDefinitions::TowerLevelDescription;
using Assets::TowerDefinitions::TowerTip;

namespace {

// Both characters are kept as strings because in UTF-8 they take more than one byte, two for this
// space and three for the quote, so they are searched for as substrings and not as a single char.
const std::string kNbsp = "\u00a0";
const std::string kRightQuote = "\u2019";

// Levels per tower type: Arrow, Cannon and Periodic one, single-element four, dual three,
// triple two.
int ExpectedLevels(int type) {
    // The order of the checks matters: 7 and 8 have to leave here, or they would fall into the
    // three-level range below, and 0 would count as four-level. What remains is 1 to 6 with four
    // levels, 9 to 23 with three and 24 to 43 with two. The argument is not range-checked, so -1
    // would give 4 and callers must stay within 0 to 43.
    if (type == 0 || type == 7 || type == 8) return 1;
    if (type <= 6) return 4;
    if (type <= 23) return 3;
    return 2;
}

// These are the same types that have a single level. That level exists but has no text, so an
// empty description alone does not tell a missing level from a level without a description.
bool HasEmptyDescription(int type) {
    return type == 0 || type == 7 || type == 8;
}

}  // namespace

// The values -1 and 44 are the nearest ones outside the range on either side. The description
// lookups use level 1, which every type has, so an empty answer there can only come from the type.
TEST(TowerTexts, EveryTowerHasATipAndUnknownTypesHaveNone) {
    for (int type = 0; type < 44; ++type) EXPECT_FALSE(TowerTip(type).empty()) << type;
    EXPECT_TRUE(TowerTip(-1).empty());
    EXPECT_TRUE(TowerTip(44).empty());
    EXPECT_TRUE(TowerLevelDescription(-1, 1).empty());
    EXPECT_TRUE(TowerLevelDescription(44, 1).empty());
}

TEST(TowerTexts, DescriptionsCoverExactlyTheTowersLevels) {
    for (int type = 0; type < 44; ++type) {
        const int levels = ExpectedLevels(type);
        // Levels count from 1, so 0 and levels + 1 are the closest invalid levels. For type 24,
        // levels 0 and 3 must be empty while 1 and 2 hold text.
        EXPECT_TRUE(TowerLevelDescription(type, 0).empty()) << type;
        EXPECT_TRUE(TowerLevelDescription(type, levels + 1).empty()) << type;
        for (int level = 1; level <= levels; ++level) {
            // Comparing two booleans checks both directions at once: a text missing from an
            // ordinary tower fails, and so does a text appearing on one of the three towers
            // without one.
            EXPECT_EQ(TowerLevelDescription(type, level).empty(), HasEmptyDescription(type))
                << type << " level " << level;
        }
    }
}

TEST(TowerTexts, ApostrophesAreTypographicInTipsAndPlainInDescriptions) {
    // Types whose tip holds at least one typographic apostrophe. The check below is an equality,
    // so adding a contraction to another tip, or removing the last one from a tip listed here,
    // means changing this set too.
    const std::set<int> tipsWithQuote = {0, 7, 10, 15, 16, 19, 21, 23, 27, 31, 35, 36, 41, 43};
    for (int type = 0; type < 44; ++type) {
        const std::string& tip = TowerTip(type);
        EXPECT_EQ(tip.find('\''), std::string::npos) << type;
        EXPECT_EQ(tip.find(kRightQuote) != std::string::npos, tipsWithQuote.count(type) == 1)
            << type;
        // Descriptions are only barred from holding the typographic form. A plain apostrophe is
        // not demanded, since many of the texts have none at all.
        for (int level = 1; level <= ExpectedLevels(type); ++level) {
            EXPECT_EQ(TowerLevelDescription(type, level).find(kRightQuote), std::string::npos)
                << type << " level " << level;
        }
    }
    // Electricity's tip has two of them.
    const std::string& electricity = TowerTip(16);
    const size_t first = electricity.find(kRightQuote);
    // This has to stop the test on failure: npos + 1 wraps round to 0, and the second search would
    // then start again from the beginning of the text.
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(electricity.find(kRightQuote, first + 1), std::string::npos);
}

TEST(TowerTexts, NonBreakingSpacesOnlyWhereTheTextsHoldThem) {
    // Light, Well, Blacksmith, Atom, Polar, Quake, Money.
    const std::set<int> withNbsp = {5, 10, 15, 21, 31, 34, 37};
    for (int type = 0; type < 44; ++type) {
        EXPECT_EQ(TowerTip(type).find(kNbsp), std::string::npos) << type;
        for (int level = 1; level <= ExpectedLevels(type); ++level) {
            // Each level of a listed type must hold the space, so one level rewritten with an
            // ordinary space fails even when its other levels are right.
            EXPECT_EQ(TowerLevelDescription(type, level).find(kNbsp) != std::string::npos,
                      withNbsp.count(type) == 1)
                << type << " level " << level;
        }
    }
    EXPECT_EQ(TowerLevelDescription(5, 4),
              "Each consecutive attack against the same target gains\u00a01176 damage. Damage "
              "resets when it switches targets.");
    EXPECT_EQ(TowerLevelDescription(10, 3),
              "This is a Support Tower that increases a Non-Support Tower's attack rate "
              "by\u00a0100%. Can have up to 4 towers buffed.");
    EXPECT_EQ(TowerLevelDescription(15, 1),
              "This is a Support Tower that increases a Non-Support Tower's attack and ability "
              "damage by\u00a015%. Can have up to 4 towers buffed at once.");
    EXPECT_EQ(TowerLevelDescription(21, 2),
              "Each consecutive attack against the same target gains\u00a015% damage. Damage "
              "partially resets when it switches targets.");
    // Here the space stands on both sides of the value, so replacing only one of them with an
    // ordinary space still fails.
    EXPECT_EQ(TowerLevelDescription(31, 2),
              "Bites creeps with frost, temporarily taking away\u00a030%\u00a0of current HP for "
              "15 seconds.");
    EXPECT_EQ(TowerLevelDescription(34, 1),
              "Every attack has a 50% chance to deal 750 damage\u00a0to all creeps in this "
              "tower's range.");
    // The level-2 text lacks "deal"; it is shown as written.
    EXPECT_EQ(TowerLevelDescription(34, 2),
              "Every attack has a 50% chance to 3750 damage\u00a0to all creeps in this tower's "
              "range.");
    EXPECT_EQ(TowerLevelDescription(37, 1),
              "Every kill caused by this tower gives\u00a020%\u00a0more bounty.");
}

TEST(TowerTexts, SpotChecksMatchTheWrittenTexts) {
    EXPECT_EQ(TowerTip(0),
              "Early game tower that\u2019s good for finishing creeps off and taking out Elemental "
              "Bosses. Can be upgraded once with an Element, but it should be sold early as you "
              "transition to Elemental & Combination Towers.");
    EXPECT_EQ(TowerTip(16),
              "While it\u2019s technically not splash, its chain lightning hits more creeps the "
              "closer they\u2019re clumped together, so pair with slowing towers like Nova and "
              "single-target towers like Money.");
    // Runic's tip ends without a full stop.
    EXPECT_EQ(TowerTip(39),
              "The more clumped creeps are, the more damage this tower deals exponentially. Pair "
              "with as many slowing towers as you can, like Nova, Windstorm, Root, & Muck Towers");
    EXPECT_EQ(TowerTip(41),
              "Its damage-over-time doesn\u2019t do much, but its slowing effect can hit a large "
              "amount of creeps if placed right. Set it up like Ice, capable of hitting long "
              "sections of the path with its line-drive attacks, and pair it with Muck for even "
              "greater slowing.");

    // One text shared by every level.
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(TowerLevelDescription(1, level),
                  "Each attack will bounce once to a nearby target, dealing 25% damage.");
    }
    EXPECT_EQ(TowerLevelDescription(42, 2),
              "The further the attack travels, the greater splash area it hits.");

    // One text per level.
    EXPECT_EQ(TowerLevelDescription(2, 3),
              "Each attack causes a stacking effect to the target, dealing 539 damage per second "
              "for 3 seconds.");
    EXPECT_EQ(TowerLevelDescription(11, 3),
              "Every attack has a 50% chance to cause a delayed explosion, dealing 12500 damage "
              "in a medium area.");
    EXPECT_EQ(TowerLevelDescription(19, 1),
              "Every 6 creeps this tower kills, you gain 1 life. If you're at 50 lives, this "
              "tower instead deals 40% more damage.");
    EXPECT_EQ(TowerLevelDescription(40, 2),
              "Causes creeps to take 48% increased damage if there are a couple of creeps "
              "nearby, but only 23% if there's more. Lasts 15 seconds.");
    EXPECT_EQ(TowerLevelDescription(24, 2),
              "The further the distance, the greater the damage, dealing up to 37500 damage at "
              "max range.");
}
