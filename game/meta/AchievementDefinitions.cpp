/*
 * Builds the achievement catalogue from one static table whose rows pair the texts and category
 * with a condition over a GameResult. A row's position becomes its number and its acType, and the
 * tracker asks for some rows by that number, so the order of the table is part of its meaning.
 * Most conditions look only at the result they are given; the tower conditions instead read the
 * manager's static tower records and take just the difficulty from the result. Those records must
 * therefore be up to date before a tower condition runs.
 */
#include "game/meta/AchievementDefinitions.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/core/ZorMode.h"
#include "game/meta/AchievementManager.h"
#include "game/types/TowerType.h"

namespace Assets::Achievements {
namespace {

using Assets::TowerDefinitions::_TowerType;
using Zorvat::acCategory;
using Zorvat::GameResult;
using Cond = Zorvat::Achievement::ConditionFn;
using T = _TowerType;

// Asks the manager's live records, not g.TowerTypes, so towers built in earlier matches count as
// well. A record made on a lower difficulty than this match's does not.
bool Recorded(_TowerType type, const GameResult& g) {
    return Zorvat::AchievementManager::HasUnlockedTowerWithDifficulty(type, g.Difficulty);
}

// Every tower of a group recorded, tested in the order listed.
Cond Group(std::initializer_list<_TowerType> towers) {
    // The array behind an initializer_list ends with the call, while the condition lives as long
    // as the table; the lambda needs its own copy.
    std::vector<_TowerType> list(towers);
    return [list](const GameResult& g) {
        for (const _TowerType t : list)
            if (!Recorded(t, g)) return false;
        return true;
    };
}

// Counts the tower records that are unlocked at this match's difficulty number or above. With a
// needed number of 2, a record held at 1 is passed over and one held at 3 counts.
bool AllTowersRecorded(const GameResult& g) {
    const int need = Zorvat::ZorMode::GetDifficultyNumber(g.Difficulty);
    int count = 0;
    for (const Zorvat::TowerAchievement& r : Zorvat::AchievementManager::Towers)
        if (r.IsUnlocked() && r.Difficulty() >= need) ++count;
    // An exact match: 43 qualifying records fail and 44 pass. The figure has to move with the
    // number of towers that can hold a record.
    return count == 44;
}

// Counts each type once, so Fire, Fire, Ice makes two. Seven types pass and eight fail; an empty
// list fails too, otherwise a result whose TowerTypes was never filled in would earn the
// achievement.
bool FewTowerTypes(const GameResult& g) {
    std::vector<_TowerType> distinct;
    for (const _TowerType t : g.TowerTypes)
        if (std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
    return !distinct.empty() && distinct.size() < 8;
}

struct Row {
    const char* name;
    const char* description;
    // Decides when the condition is run. Tower rows are evaluated as a group when a tower is built
    // or upgraded, and the two EndGame categories when a match is won. Rows of the InGame, Time,
    // Money and Wave categories are evaluated by number, so a new row there also needs its own
    // call in the tracker. The choice matters because some conditions hold on a blank GameResult,
    // for example no life lost or a TowerMaxCount of 0.
    acCategory category;
    Cond condition;
};

// Made once per run: every list shares these conditions.
const std::vector<Row>& Rows() {
    // Insert new rows at the end only. A row put in the middle shifts the numbers after it, which
    // are used for the store, the icons, acType and the tracker's direct lookups such as 15, 17
    // and 22.
    static const std::vector<Row> rows = {
        {"Traditionalist", "Beat a game of Classic", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.Mode == Zorvat::_GameMode::Classic; }},
        {"Time Saver", "Beat a game of Express", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.Mode == Zorvat::_GameMode::Express; }},
        {"Forester", "Beat a game on the Grove map", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.Map == 0; }},
        {"Volcanologist", "Beat a game on the Lava map", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.Map == 1; }},
        {"Historian", "Beat a game on the Ruins map", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.Map == 2; }},
        {"Chemist", "Build a Periodic Tower", acCategory::Tower, Group({T::Periodic})},
        {"Pyro", "Build all 7 Fire Damage type Towers at least once", acCategory::Tower,
         Group({T::Fire, T::Blacksmith, T::Electricity, T::Flame, T::Haste, T::Corrosion,
                T::FlameThrower})},
        {"Laws of Nature", "Build all 7 Nature Damage type Towers at least once", acCategory::Tower,
         Group({T::Nature, T::Life, T::Mushroom, T::Roots, T::Incantation, T::Impulse,
                T::Ephemeral})},
        {"Rock Hound", "Build all 6 Earth Damage type Towers at least once", acCategory::Tower,
         Group({T::Earth, T::Gunpowder, T::Geyser, T::Muck, T::Money, T::Quake})},
        {"Light Bringer", "Build all 7 Light Damage type Towers all least once", acCategory::Tower,
         Group({T::Light, T::Trickery, T::Ice, T::Atom, T::Nova, T::Hail, T::Laser})},
        {"Shadow Hunter", "Build all 7 Dark Damage type Towers at least once", acCategory::Tower,
         Group({T::Darkness, T::Poison, T::Disease, T::Magic, T::Jinx, T::Runic, T::Obliteration})},
        {"Rain Man", "Build all 7 Water Damage type Towers at least once", acCategory::Tower,
         Group({T::Water, T::Well, T::Vapor, T::Windstorm, T::Polar, T::Flooding, T::Tidal})},
        {"Just Improvise", "Beat a game on Random Mode", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.RandomMode; }},
        {"Disorder", "Beat a game on Chaos Mode", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.ChaosMode; }},
        {"Rush Hour", "Beat a game on Rush Mode", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.RushMode; }},
        {"Rainbow Defense", "Have one Tower of each Damage type out at once", acCategory::InGame,
         [](const GameResult& g) { return g.HasAllDamageTypes; }},
        {"Tower Master", "Build all 44 Towers at least once", acCategory::Tower, AllTowersRecorded},
        {"Tricked Out", "Have at least 10 Trickery Clones out at once", acCategory::InGame,
         [](const GameResult& g) { return g.IsTrickedOut; }},
        {"Score Master", "Gain at least 500,000 Score", acCategory::Money,
         [](const GameResult& g) { return g.Score > 499999; }},
        {"Score God", "Gain at least 1,000,000 Score", acCategory::Money,
         [](const GameResult& g) { return g.Score > 999999; }},
        {"Compound Interest", "Beat a game with at least 10,000 Gold from Interest",
         acCategory::EndGameHard, [](const GameResult& g) { return g.Interest > 9999; }},
        {"I am the 1%", "Beat a game with at least 140,000 Networth", acCategory::EndGameHard,
         [](const GameResult& g) { return g.Networth > 139999; }},
        {"Speedrunner", "Clear through Wave 55 of Classic in less than 40 Minutes",
         acCategory::Time,
         [](const GameResult& g) {
             // 40 minutes are 2400 seconds, and the comparison is strict: 2399.5 passes, 2400 does
             // not. The default PlayTime of 0 would pass as well, so the caller sets the time
             // first and asks only once the last scripted wave is reached.
             return g.Mode == Zorvat::_GameMode::Classic && g.PlayTime < 2400.f;
         }},
        {"Faster than Light", "Beat a game of Express in less than 16 Minutes", acCategory::Time,
         [](const GameResult& g) {
             return g.Mode == Zorvat::_GameMode::Express && g.PlayTime < 960.f;
         }},
        {"Untouchable", "Beat a game without losing any Lives", acCategory::EndGameHard,
         [](const GameResult& g) { return !g.HasLostALife; }},
        {"Mode Master", "Beat a game on Random, Chaos, & Rush Modes", acCategory::EndGameEasy,
         [](const GameResult& g) { return g.RandomMode && g.ChaosMode && g.RushMode; }},
        {"Unbreachable", "Beat at least the fifth Boss Wave in Classic", acCategory::Wave,
         [](const GameResult& g) { return g.LastWave >= 60; }},
        {"Generic Meta", "Beat a game with 7 or Less Unique Tower Types", acCategory::EndGameHard,
         FewTowerTypes},
        {"Minimalist Maximus",
         "Beat a game with no more then 9 Towers (excluding Clones) on the map at any time",
         acCategory::EndGameHard, [](const GameResult& g) { return g.TowerMaxCount < 10; }},
        {"Pure Suicide",
         "Complete the game on Classic using only Unleveled Towers, including Periodic Tower",
         acCategory::EndGameHard,
         [](const GameResult& g) {
             return g.Mode == Zorvat::_GameMode::Classic && !g.HasLeveledUp;
         }},
    };
    return rows;
}

}  // namespace

std::vector<Zorvat::Achievement> AchievementDefinitions::GetAchievements() {
    std::vector<Zorvat::Achievement> list;
    const std::vector<Row>& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        Zorvat::Achievement a;
        a.SetNumber(static_cast<int>(i));
        // Holds only while the rows stand in the order of the acType values, for example row 5 for
        // BuildPeriodic.
        a.SetType(static_cast<Zorvat::acType>(i));
        a.SetCategory(rows[i].category);
        a.SetName(rows[i].name);
        a.SetDescription(rows[i].description);
        a.SetCondition(rows[i].condition);
        list.push_back(std::move(a));
    }
    return list;
}

}  // namespace Assets::Achievements
