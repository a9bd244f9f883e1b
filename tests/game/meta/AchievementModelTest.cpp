// The achievement model: the stored unlock state of records, the catalogue and its conditions.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/Store.h"
#include "game/core/MatchReset.h"
#include "game/meta/AchievementDefinitions.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/UnlockableArchive.h"
#include "tests/game/persistence/FaultyStore.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Zorvat::acCategory;
using Zorvat::Achievement;
using Zorvat::AchievementManager;
using Zorvat::GameResult;
namespace Archive = Zorvat::UnlockableArchive;

// Records exist twice: as integers in the key-value store ("Ach_" or "Tow_" plus a number, holding
// a difficulty number, 0 for locked) and as static lists loaded from it. Both are global, so each
// test starts from a memory store, reset statics and fresh lists, and a test that writes the store
// directly must reload before reading a list.
class AchievementModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store has to be in place before EnsureLoaded, which fills the lists from the current
        // one.
        engine::Store::UseMemory();
        Zorvat::ResetMatchStatics();
        AchievementManager::EnsureLoaded();
    }
    void TearDown() override {
        Zorvat::ResetMatchStatics();
        engine::Store::UseMemory();
    }
    static engine::KeyValueStore& Store() { return engine::Store::Get(); }
    static std::vector<Achievement>& List() { return AchievementManager::Achievements; }
    // The number must belong to a loaded record, since neither the pointer nor the condition is
    // checked before use.
    static bool Holds(int number, const GameResult& g) {
        return AchievementManager::GetAchievement(number)->Condition()(g);
    }
    // Records every tower with difficulty number `number`, but `exceptType` with `lower`.
    static void RecordTowers(int number, int exceptType = -1, int lower = 0) {
        // Values go straight to the store because SaveUnlockable keeps the higher record: after
        // RecordTowers(4), RecordTowers(0) could not lock the towers again through it.
        for (const auto& r : AchievementManager::Towers)
            Store().SetInt("Tow_" + std::to_string(r.Number()),
                           static_cast<int>(r.Type()) == exceptType ? lower : number);
        Archive::LoadUnlockables(AchievementManager::TowerKey, AchievementManager::Towers);
    }
};

// Record 3 is stored as 6, the 4 is then ignored, and 8 replaces the 6. Store and list entry are
// checked separately, as a save has to update both.
TEST_F(AchievementModelTest, SaveUnlockableNeverLowersARecord) {
    Archive::SaveUnlockable(3, 6, "Ach_", true, List());
    Archive::SaveUnlockable(3, 4, "Ach_", true, List());
    EXPECT_EQ(Store().GetInt("Ach_3"), 6);
    EXPECT_EQ(List()[3].Difficulty(), 6);
    Archive::SaveUnlockable(3, 8, "Ach_", true, List());
    EXPECT_EQ(Store().GetInt("Ach_3"), 8);
    // A locked state: stored as 0 for an absent key, never over an existing one.
    Archive::SaveUnlockable(4, 6, "Ach_", false, List());
    // Presence is checked as well as the value, because a 0 alone would not show that a key was
    // written.
    EXPECT_TRUE(Store().HasKey("Ach_4"));
    EXPECT_EQ(Store().GetInt("Ach_4"), 0);
    EXPECT_FALSE(List()[4].IsUnlocked());
    Archive::SaveUnlockable(3, 6, "Ach_", false, List());
    EXPECT_EQ(Store().GetInt("Ach_3"), 8);
    // An empty prefix writes nothing but reloads.
    Store().SetInt("Ach_5", 2);
    Archive::SaveUnlockable(5, 8, "", true, List());
    EXPECT_EQ(Store().GetInt("Ach_5"), 2);
    EXPECT_EQ(List()[5].Difficulty(), 0) << "nothing read under the empty prefix";
}

// Easy is stored as 1, which is enough for IsUnlocked. A question about a given difficulty
// compares numbers, and 1 falls short of Normal's 2.
TEST_F(AchievementModelTest, EasyCountsAsUnlockedButNotAsNormal) {
    const int fire = AchievementManager::GetTowerAchievement(_TowerType::Fire)->Number();
    Archive::SaveUnlockable(fire, 1, "Tow_", true, AchievementManager::Towers);
    EXPECT_TRUE(AchievementManager::GetTowerAchievement(_TowerType::Fire)->IsUnlocked());
    EXPECT_TRUE(AchievementManager::HasUnlockedTowerWithDifficulty(_TowerType::Fire,
                                                                   Zorvat::_Difficulty::Easy));
    EXPECT_FALSE(AchievementManager::HasUnlockedTowerWithDifficulty(_TowerType::Fire,
                                                                    Zorvat::_Difficulty::Normal));
}

TEST_F(AchievementModelTest, ResetLocksEveryRecordOrNoneWhenTheStoreFails) {
    for (int n = 0; n < 30; ++n) Store().SetInt("Ach_" + std::to_string(n), 2);
    Store().SetInt("Tow_7", 4);
    Store().SetInt("Other", 1);
    // The records above were written past the lists. Dropping and loading the lists shows them as
    // unlocked, which the check of List()[0] after the failed reset depends on.
    AchievementManager::ResetState();
    AchievementManager::EnsureLoaded();

    // A store that fails its 20th delete: nothing is reset, achievements or towers.
    auto faulty = std::make_unique<FaultyStore>();
    // Ownership moves to engine::Store below, so this pointer is good only while that store stays
    // installed.
    FaultyStore* f = faulty.get();
    for (const std::string& k : Store().Keys("")) f->SetInt(k, Store().GetInt(k));
    engine::Store::Use(std::move(faulty));
    // Thirty achievement keys and a tower key are present, so a reset that simply stopped at the
    // 20th delete would leave the store half cleared.
    f->FailAt(20, FaultyStore::Fault::Refuse);
    AchievementManager manager;  // the reset acts on the scene's manager
    AchievementManager::instance = &manager;
    AchievementManager::ResetUserAchievements();
    EXPECT_EQ(f->GetInt("Ach_25"), 2);
    EXPECT_EQ(f->GetInt("Tow_7"), 4);
    EXPECT_TRUE(List()[0].IsUnlocked());

    f->FailAt(0, FaultyStore::Fault::None);
    AchievementManager::ResetUserAchievements();
    for (const Achievement& a : List()) {
        EXPECT_FALSE(a.IsUnlocked());
        EXPECT_EQ(a.Difficulty(), 0);
    }
    EXPECT_TRUE(f->Keys("Ach_").empty());
    EXPECT_TRUE(f->Keys("Tow_").empty());
    EXPECT_EQ(f->GetInt("Other"), 1);
    // The manager is a local object, so the static pointer to it is cleared before it goes out of
    // scope.
    AchievementManager::instance = nullptr;
}

TEST_F(AchievementModelTest, TheCatalogueHasThirtyEntriesInOrderWithTheirCategories) {
    const auto list = Assets::Achievements::AchievementDefinitions::GetAchievements();
    ASSERT_EQ(list.size(), 30u);
    // The sets hold each number from 0 to 29 once, so an entry moved to another category fails the
    // lookup below.
    const std::map<acCategory, std::set<int>> categories = {
        {acCategory::Tower, {5, 6, 7, 8, 9, 10, 11, 16}},
        {acCategory::EndGameEasy, {0, 1, 2, 3, 4, 12, 13, 14, 25}},
        {acCategory::EndGameHard, {20, 21, 24, 27, 28, 29}},
        {acCategory::InGame, {15, 17}},
        {acCategory::Time, {22, 23}},
        {acCategory::Money, {18, 19}},
        {acCategory::Wave, {26}}};
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const Achievement& a = list[i];
        EXPECT_EQ(a.Number(), static_cast<int>(i));
        // Position, number and type value agree, which lets the other tests use List()[n] for
        // record n.
        EXPECT_EQ(static_cast<int>(a.Type()), a.Number());
        EXPECT_TRUE(categories.at(a.Category()).count(a.Number())) << a.Name();
        EXPECT_FALSE(a.IsUnlocked());
        EXPECT_EQ(a.Difficulty(), 0);
        EXPECT_TRUE(a.Condition());
        EXPECT_TRUE(names.insert(a.Name()).second) << a.Name();
    }
    // Texts as the player reads them, slips included.
    EXPECT_EQ(list[9].Description(), "Build all 7 Light Damage type Towers all least once");
    EXPECT_EQ(list[21].Name(), "I am the 1%");
    EXPECT_EQ(list[25].Description(), "Beat a game on Random, Chaos, & Rush Modes");
    EXPECT_EQ(list[28].Description(),
              "Beat a game with no more then 9 Towers (excluding Clones) on the map at any time");
    EXPECT_EQ(list[29].Name(), "Pure Suicide");
}

TEST_F(AchievementModelTest, ConditionsAtTheirThresholds) {
    // One result is changed step by step, so earlier values stay in force. Score and networth
    // count from the limit itself (500000 holds, 499999 does not), while play time must be below
    // it (2400 fails, 2399.9 holds).
    GameResult g;
    EXPECT_TRUE(g.TowerTypes.empty());
    g.Score = 500000;
    EXPECT_TRUE(Holds(18, g));
    g.Score = 499999;
    EXPECT_FALSE(Holds(18, g));
    g.Score = 1000000;
    EXPECT_TRUE(Holds(19, g));
    g.Networth = 140000;
    EXPECT_TRUE(Holds(21, g));
    g.Networth = 139999;
    EXPECT_FALSE(Holds(21, g));
    g.Interest = 10000;
    EXPECT_TRUE(Holds(20, g));
    g.PlayTime = 2400.f;
    EXPECT_FALSE(Holds(22, g));
    g.PlayTime = 2399.9f;
    EXPECT_TRUE(Holds(22, g));
    // Only the mode changes: the 2399.9 s that just held is refused in Express, where record 23
    // wants less than 960 s.
    g.Mode = Zorvat::_GameMode::Express;
    EXPECT_FALSE(Holds(22, g));
    g.PlayTime = 960.f;
    EXPECT_FALSE(Holds(23, g));
    g.PlayTime = 959.f;
    EXPECT_TRUE(Holds(23, g));
    EXPECT_FALSE(Holds(29, g)) << "Pure Suicide is Classic only";

    GameResult grove;
    grove.RandomMode = grove.ChaosMode = true;
    EXPECT_TRUE(Holds(2, grove));
    EXPECT_TRUE(Holds(12, grove));
    EXPECT_TRUE(Holds(13, grove));
    EXPECT_FALSE(Holds(14, grove));
    EXPECT_FALSE(Holds(25, grove));
    grove.RushMode = true;
    EXPECT_TRUE(Holds(25, grove));

    GameResult types;
    EXPECT_FALSE(Holds(27, types)) << "no towers at all is not a small set of types";
    // Seven types are the most that record 27 accepts; Laser makes eight.
    for (int t = 0; t < 7; ++t) types.TowerTypes.push_back(static_cast<_TowerType>(t));
    EXPECT_TRUE(Holds(27, types));
    types.TowerTypes.push_back(_TowerType::Laser);
    EXPECT_FALSE(Holds(27, types));
    types.TowerMaxCount = 9;
    EXPECT_TRUE(Holds(28, types));
    types.TowerMaxCount = 10;
    EXPECT_FALSE(Holds(28, types));
    types.LastWave = 59;
    EXPECT_FALSE(Holds(26, types));
    types.LastWave = 60;
    EXPECT_TRUE(Holds(26, types));
    types.HasLostALife = true;
    EXPECT_FALSE(Holds(24, types));
    types.HasLeveledUp = true;
    EXPECT_FALSE(Holds(29, types));
}

// One tower recorded too low spoils its group. With Laser at 2 and the rest at 4, Hard (4) is
// refused for the Light group and for record 16, while Normal (2) accepts both.
TEST_F(AchievementModelTest, TowerGroupsAndTowerMasterNeedTheMatchDifficulty) {
    GameResult hard;
    hard.Difficulty = Zorvat::_Difficulty::Hard;  // number 4
    RecordTowers(4, static_cast<int>(_TowerType::Laser), 2);
    EXPECT_TRUE(Holds(6, hard));   // Fire group
    EXPECT_FALSE(Holds(9, hard));  // Light group: Laser only on Normal
    EXPECT_FALSE(Holds(16, hard));
    GameResult normal;
    normal.Difficulty = Zorvat::_Difficulty::Normal;
    EXPECT_TRUE(Holds(9, normal));
    EXPECT_TRUE(Holds(16, normal));
    EXPECT_TRUE(Holds(5, normal));
    RecordTowers(0);
    EXPECT_FALSE(Holds(5, normal));
}

}  // namespace
