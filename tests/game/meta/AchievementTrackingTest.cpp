// The tracker in a match: end-of-match unlocks by difficulty, tower records, the in-match
// evaluations, development mode, and unlocks that outlive the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/meta/AchievementAnnouncer.h"
#include "game/meta/AchievementManager.h"
#include "game/towers/UnitTower.h"
#include "tests/game/MatchFixture.h"
#include "tests/game/persistence/FaultyStore.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Tessik::GameControl;
using Zorvat::AchievementManager;

// Each test boots a match, then sets wave ids and raises the game's static events by hand. Results
// are read in two places: the records in the store and the names announced, in order.
class AchievementTrackingTest : public MatchFixture {
  protected:
    std::vector<std::string> announced;

    // The difficulty is an index, not the stored number: 0 to 4 are kept as 1, 2, 4, 6 and 8.
    // Mode, difficulty and sceneExtras are set before Boot, so that the scene comes up with them
    // and with a manager in it.
    void BootWith(Zorvat::_GameMode mode, int difficulty, bool dev = false) {
        Zorvat::ZorMode::enableOverride = false;
        Zorvat::ZorMode::SetMode(static_cast<int>(mode));
        Zorvat::ZorMode::SetDifficulty(difficulty);
        Zorvat::ZorMode::SetDevMode(dev);
        sceneExtras = [] {
            auto* g = engine::GameObject::Create("AchievementManager");
            g->AddComponent<AchievementManager>();
            g->AddComponent<Zorvat::AchievementAnnouncer>();
        };
        SceneValues v;
        v.mode = mode;
        v.devMode = dev;
        Boot(v);
        // Each boot subscribes again, so the reset between matches has to drop the earlier
        // handler, or names would be listed twice.
        AchievementManager::onAchievementE.Subscribe(
            [this](const Zorvat::IAchieveable& a) { announced.push_back(a.Name()); });
    }
    // The next match, in the same run of the program: the store and the lists stay.
    void NextMatch(Zorvat::_GameMode mode, int difficulty) {
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        announced.clear();
        BootWith(mode, difficulty);
    }
    static Zorvat::UnitTower* Tower(_TowerType type) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<Zorvat::UnitTower>();
        t->type = type;
        return t;
    }
    static int Stored(const std::string& key) { return engine::Store::Get().GetInt(key, 0); }
    // The number comes from the loaded tower list, so call this only after BootWith.
    static std::string TowerKey(_TowerType type) {
        return "Tow_" + std::to_string(AchievementManager::GetTowerAchievement(type)->Number());
    }
};

TEST_F(AchievementTrackingTest, AWinOnAHarderDifficultyUnlocksAgainAnEasierOneDoesNot) {
    BootWith(Zorvat::_GameMode::Classic, 0);  // Easy
    // Wave ids count from 0: 54 is wave 55, where a Classic match counts as won.
    Spawner().currentWaveID = 54;
    GameControl::CheckAchievements();
    EXPECT_EQ(Stored("Ach_0"), 1);
    EXPECT_NE(std::find(announced.begin(), announced.end(), "Traditionalist"), announced.end());
    // Unlocks are announced as game messages while the in-match toasts do not exist.
    EXPECT_NE(std::find(announced.begin(), announced.end(), "Forester"), announced.end());

    NextMatch(Zorvat::_GameMode::Classic, 2);  // Hard
    std::vector<std::string> messages;
    GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
    Spawner().currentWaveID = 54;
    GameControl::CheckAchievements();
    EXPECT_EQ(Stored("Ach_0"), 4);
    EXPECT_NE(std::find(announced.begin(), announced.end(), "Traditionalist"), announced.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Achievement Unlocked - Traditionalist"),
              messages.end());

    // Easy is 1 against a stored 4, so nothing is rewritten. The Hard win covered the same
    // records, so no name at all is announced.
    NextMatch(Zorvat::_GameMode::Classic, 0);
    Spawner().currentWaveID = 54;
    GameControl::CheckAchievements();
    EXPECT_EQ(Stored("Ach_0"), 4);
    EXPECT_TRUE(announced.empty());
}

// Id 27 is two waves short of the end, and must leave no key behind, not even a stored 0. At id 29
// the Express record is written as 2 and the Classic one stays locked.
TEST_F(AchievementTrackingTest, NoEndOfMatchUnlockBeforeTheLastWave) {
    BootWith(Zorvat::_GameMode::Express, 1);
    Spawner().currentWaveID = 27;  // wave 28 of 30
    GameControl::CheckAchievements();
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(engine::Store::Get().Keys("Ach_").empty());
    Spawner().currentWaveID = 29;
    GameControl::CheckAchievements();
    EXPECT_EQ(Stored("Ach_1"), 2);  // Time Saver on Normal
    EXPECT_EQ(Stored("Ach_0"), 0);
}

TEST_F(AchievementTrackingTest, TowerRecordsAnnounceOnceByDifficultyAndPeriodicQuietly) {
    BootWith(Zorvat::_GameMode::Classic, 1);  // Normal: 2
    Tessik::BuildManager::onNewTowerE.Raise(Tower(_TowerType::Fire));
    EXPECT_EQ(Stored(TowerKey(_TowerType::Fire)), 2);
    EXPECT_EQ(announced, std::vector<std::string>{"Fire"});
    announced.clear();
    // Another 2 does not beat the stored 2, so the same type on the same difficulty is silent.
    Tessik::BuildManager::onNewTowerE.Raise(Tower(_TowerType::Fire));
    EXPECT_TRUE(announced.empty());
    // An upgrade into another type counts as that type built.
    Zorvat::UnitTower::onUpdateTowerE.Raise(Tower(_TowerType::Vapor));
    EXPECT_EQ(Stored(TowerKey(_TowerType::Vapor)), 2);
    announced.clear();
    // The Periodic record is kept without a word; the Chemist it completes is announced.
    Tessik::BuildManager::onNewTowerE.Raise(Tower(_TowerType::Periodic));
    EXPECT_EQ(Stored(TowerKey(_TowerType::Periodic)), 2);
    EXPECT_EQ(announced, std::vector<std::string>{"Chemist"});

    NextMatch(Zorvat::_GameMode::Classic, 3);  // VeryHard: 6
    Tessik::BuildManager::onNewTowerE.Raise(Tower(_TowerType::Fire));
    EXPECT_EQ(Stored(TowerKey(_TowerType::Fire)), 6);
    EXPECT_EQ(announced, std::vector<std::string>{"Fire"});
}

TEST_F(AchievementTrackingTest, InMatchEvaluations) {
    BootWith(Zorvat::_GameMode::Classic, 1);
    // 600000 lies between the two score limits, 500000 and 1000000, so exactly one name is
    // expected. The 500 s below is under the speed limit too, but wave 11 is too early for
    // Speedrunner.
    Zorvat::ZorScoreManager::SetScore(600000);
    Spawner().currentWaveID = 10;
    Zorvat::SpawnManager::onBeatWaveE.Raise(500.f);
    EXPECT_EQ(announced, std::vector<std::string>{"Score Master"});  // mid-match
    announced.clear();

    // Five types are not enough. The list that passes has seven, in descending order and with a 0
    // among them.
    GameControl::onTowerTypeAddedE.Raise({1, 2, 3, 4, 5});
    EXPECT_TRUE(announced.empty());
    GameControl::onTowerTypeAddedE.Raise({0, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(announced, std::vector<std::string>{"Rainbow Defense"});
    announced.clear();
    Zorvat::UnitTower::onTrickedOutE.Raise();
    EXPECT_EQ(announced, std::vector<std::string>{"Tricked Out"});
    announced.clear();

    Spawner().currentWaveID = 54;  // wave 55 cleared at 39:59
    Zorvat::SpawnManager::onBeatWaveE.Raise(2399.f);
    EXPECT_EQ(announced, std::vector<std::string>{"Speedrunner"});
    announced.clear();
    // 5000 s is past the 2400 s limit and the earlier records are already held, so only the wave
    // record is left to announce.
    Spawner().currentWaveID = 59;  // the fifth boss wave
    Zorvat::SpawnManager::onBeatWaveE.Raise(5000.f);
    EXPECT_EQ(announced, std::vector<std::string>{"Unbreachable"});
}

// The end of a match unlocks several achievements at once: a store failing at any of their
// writes keeps none of them, and none is announced.
TEST_F(AchievementTrackingTest, TheEndOfMatchUnlocksAreStoredAllOrNone) {
    // Set in the fault-free round k = 0, which thereby also extends the loop: with 4 writes,
    // rounds 1 to 4 each run once refusing and once throwing, 8 failing matches in all.
    int writes = 0;
    for (int k = 0; k <= writes; ++k) {
        for (const auto fault : {FaultyStore::Fault::Refuse, FaultyStore::Fault::Throw}) {
            SCOPED_TRACE("write " + std::to_string(k));
            engine::Engine::Reset();
            Zorvat::ResetMatchStatics();
            announced.clear();
            // Each run gets a new store, so no unlock from the run before makes a write
            // unnecessary.
            auto owned = std::make_unique<FaultyStore>();
            FaultyStore* store = owned.get();
            engine::Store::Use(std::move(owned));
            BootWith(Zorvat::_GameMode::Express, 2);
            Spawner().currentWaveID = 29;
            // Armed after the boot, so that the failing write is one made by CheckAchievements. A
            // thrown fault must not escape that call, or the test fails.
            store->FailAt(k, k == 0 ? FaultyStore::Fault::None : fault);
            GameControl::CheckAchievements();
            if (k == 0) {
                writes = store->writes;  // the unlocks of a match won without a fault
                ASSERT_GE(writes, 4);
                EXPECT_EQ(announced.size(), static_cast<size_t>(writes));
                EXPECT_EQ(store->Keys("Ach_").size(), static_cast<size_t>(writes));
                // No fault was armed, so the second fault kind would only repeat this run.
                break;
            }
            EXPECT_TRUE(store->Keys("Ach_").empty());
            EXPECT_TRUE(announced.empty());
            for (const Zorvat::Achievement& a : AchievementManager::Achievements)
                EXPECT_FALSE(a.IsUnlocked()) << a.Name();
        }
    }
}

// The triggers carry values that would count in a normal match: a score of 2000000, a time of 10
// s, six tower types, and a wave id past the last wave of either mode. Neither kind of key may
// appear in the store.
TEST_F(AchievementTrackingTest, DevelopmentModeRecordsNothing) {
    BootWith(Zorvat::_GameMode::Classic, 1, /*dev=*/true);
    Tessik::BuildManager::onNewTowerE.Raise(Tower(_TowerType::Fire));
    Zorvat::ZorScoreManager::SetScore(2000000);
    Spawner().currentWaveID = 60;
    Zorvat::SpawnManager::onBeatWaveE.Raise(10.f);
    GameControl::CheckAchievements();
    GameControl::onTowerTypeAddedE.Raise({1, 2, 3, 4, 5, 6});
    Zorvat::UnitTower::onTrickedOutE.Raise();
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(engine::Store::Get().Keys("Ach_").empty());
    EXPECT_TRUE(engine::Store::Get().Keys("Tow_").empty());
}

// Index 4 is stored as 8. The second match runs on index 0, so the 8 read there can only come from
// the store, and record 0 stays locked because the win was in Express.
TEST_F(AchievementTrackingTest, UnlocksOutliveTheProgram) {
    BootWith(Zorvat::_GameMode::Express, 4);
    Spawner().currentWaveID = 29;
    GameControl::CheckAchievements();
    ASSERT_TRUE(AchievementManager::GetAchievement(1)->IsUnlocked());
    // A new run: the lists are empty until a manager starts and loads them from the store.
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
    EXPECT_TRUE(AchievementManager::Achievements.empty());
    BootWith(Zorvat::_GameMode::Classic, 0);
    ASSERT_EQ(AchievementManager::Achievements.size(), 30u);
    EXPECT_EQ(AchievementManager::Towers.size(), 44u);
    EXPECT_TRUE(AchievementManager::GetAchievement(1)->IsUnlocked());
    EXPECT_EQ(AchievementManager::GetAchievement(1)->Difficulty(), 8);
    EXPECT_FALSE(AchievementManager::GetAchievement(0)->IsUnlocked());
}

}  // namespace
