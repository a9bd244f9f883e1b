// The match save: its keys in order with their types, what is never written, ClearSave, a
// resume that restores the saved match field by field, and saves interrupted at every write.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Store.h"
#include "game/map/AssetPath.h"
#include "game/persistence/ZorSaveKeys.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"
#include "tests/game/persistence/FaultyStore.h"
#include "tests/game/persistence/SaveFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using engine::ValueType;
using Zorvat::ZorSave;

class ZorSaveTest : public SaveFixture {
  protected:
    std::vector<glm::vec3> Tiles() {
        const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
        return map->AllTileCenters();
    }

    // A match in wave 11 with gold, lives, mana, elements, a score and three towers: a level-3
    // Water, an Arrow upgraded with Fire, and a plain Cannon.
    void PlayToWave11() {
        const auto tiles = Tiles();
        Tessik::ResourceManager::SetResourceVal({1234});
        GameControl::SetPlayerLife(17);
        GameControl::instance->mana = 3;
        GameControl::instance->startMana = 2;
        GameControl::SetInterestTimer(6.5f);
        GameControl::SetGameDuration(321.25f);
        Zorvat::ZorScoreManager::SetScore(4321);
        Zorvat::ZorLogic::SetPlayerElementProgress(0, 3);
        Zorvat::ZorLogic::SetPlayerElementProgress(1, 1);
        Zorvat::SpawnManager::SetCurrentWaveID(10);
        ASSERT_NE(Place(_TowerType::Water, 3, tiles[0]), nullptr);
        Zorvat::UnitTower* arrow = Place(_TowerType::Arrow, 1, tiles[1]);
        ASSERT_NE(arrow, nullptr);
        arrow->UpgradeWithElement(2, false);
        Zorvat::UnitTower* cannon = Place(_TowerType::Cannon, 1, tiles[2]);
        ASSERT_NE(cannon, nullptr);
        cannon->SetClonedCD(12.5f);
        // Each placed as the second of two: the numbers 2 and 4 belong to towers sold since.
        arrow->instanceID = 3;
        cannon->instanceID = 5;
    }
};

// The table's keys, in its order, with their types.
std::vector<std::pair<std::string, ValueType>> ExpectedMatchKeys() {
    using K = std::pair<std::string, ValueType>;
    std::vector<K> keys = {{"ZorMap", ValueType::Int},       {"ZorMode", ValueType::Int},
                           {"Difficulty", ValueType::Int},   {"ZorRush", ValueType::Int},
                           {"ZorChaos", ValueType::Int},     {"ZorRandom", ValueType::Int},
                           {"ZorGod", ValueType::Int},       {"ZorGameDuration", ValueType::Float},
                           {"ZorLife", ValueType::Int},      {"ZorMana", ValueType::Int},
                           {"ZorStartMana", ValueType::Int}, {"ZorInterest", ValueType::Float},
                           {"ZorGold", ValueType::Int},      {"ZorScore", ValueType::Int}};
    for (int e = 0; e < 6; ++e) keys.emplace_back("ZorE" + std::to_string(e), ValueType::Int);
    keys.emplace_back("waveIdx", ValueType::Int);
    return keys;
}

std::vector<std::pair<std::string, ValueType>> ExpectedTowerKeys(int i, bool upgraded) {
    const std::string p = "ZorTower_" + std::to_string(i);
    std::vector<std::pair<std::string, ValueType>> keys = {
        {p + "_Index", ValueType::Int},         {p + "_InstanceID", ValueType::Int},
        {p + "_PosX", ValueType::Float},        {p + "_PosY", ValueType::Float},
        {p + "_PosZ", ValueType::Float},        {p + "_IsClone", ValueType::Int},
        {p + "_CloneParentID", ValueType::Int}, {p + "_CloneTimer", ValueType::Float},
        {p + "_ClonedCD", ValueType::Float},    {p + "_IsUpWZor", ValueType::Int}};
    if (upgraded) keys.emplace_back(p + "_UpWZorType", ValueType::Int);
    return keys;
}

TEST_F(ZorSaveTest, WritesEveryKeyInTheTablesOrderWithItsType) {
    BootMap(0, Zorvat::_GameMode::Classic, /*chaos=*/true);
    PlayToWave11();
    FaultyStore store;
    ASSERT_TRUE(ZorSave::Save(store));

    auto expected = ExpectedMatchKeys();
    expected.emplace_back("ZorTower_Count", ValueType::Int);
    for (int i = 0; i < 3; ++i)
        for (auto& k : ExpectedTowerKeys(i, i == 1)) expected.push_back(k);
    const auto types = Zorvat::ZorSpawnInfo::GetTypeList();
    const auto abilities = Zorvat::ZorSpawnInfo::GetCreepABList();
    ASSERT_FALSE(types.empty());
    expected.emplace_back("ZorTypeList_Count", ValueType::Int);
    for (size_t i = 0; i < types.size(); ++i)
        expected.emplace_back("ZorTypeList_" + std::to_string(i), ValueType::Int);
    expected.emplace_back("ZorABList_Count", ValueType::Int);
    for (size_t i = 0; i < abilities.size(); ++i)
        expected.emplace_back("ZorABList_" + std::to_string(i), ValueType::Int);
    expected.emplace_back("ZorBoss", ValueType::Int);
    expected.emplace_back("SaveExist", ValueType::Int);
    EXPECT_EQ(store.written, expected);

    EXPECT_EQ(store.GetInt("ZorTower_1_UpWZorType"), 2);  // Fire's damage type
    EXPECT_EQ(store.GetInt("ZorTower_0_Index"), TemplateIndex(_TowerType::Water, 3));
    EXPECT_EQ(store.GetInt("waveIdx"), 10);
    EXPECT_EQ(store.GetInt("ZorChaos"), 1);
}

TEST_F(ZorSaveTest, NothingIsWrittenInACampaignOrWithoutSaveAndLoad) {
    BootMap(0, Zorvat::_GameMode::Classic, false, /*saveLoad=*/false);
    FaultyStore store;
    EXPECT_FALSE(ZorSave::Save(store));
    GameControl::enableSaveLoad = true;
    Zorvat::ZorMode::campaign = 1;
    EXPECT_FALSE(ZorSave::Save(store));
    EXPECT_TRUE(store.data.empty());
    EXPECT_EQ(store.writes, 0);
}

TEST_F(ZorSaveTest, ClearSaveDeletesOnlySaveExist) {
    BootMap();
    PlayToWave11();
    ZorSave::Save();
    ASSERT_TRUE(ZorSave::IsSaveExist());
    const size_t keys = engine::Store::Get().Keys("").size();
    ZorSave::ClearSave();
    EXPECT_FALSE(ZorSave::IsSaveExist());
    EXPECT_FALSE(engine::Store::Get().HasKey("SaveExist"));
    EXPECT_EQ(engine::Store::Get().Keys("").size(), keys - 1);
    EXPECT_EQ(ZorSave::LoadGold(), 1234);
    EXPECT_EQ(ZorSave::LoadLife(), 17);
    EXPECT_EQ(ZorSave::LoadWave(), 10);
    EXPECT_EQ(ZorSave::LoadMap(), 0);
}

TEST_F(ZorSaveTest, AResumeRestoresTheSavedMatchFieldByField) {
    BootMap(0, Zorvat::_GameMode::Classic, /*chaos=*/true);
    PlayToWave11();
    ZorSave::Save();
    const MatchState saved = State();
    const auto types = Zorvat::ZorSpawnInfo::GetTypeList();
    const auto abilities = Zorvat::ZorSpawnInfo::GetCreepABList();

    MatchState resumed{};
    int loads = 0;
    // Read at the load event: right after loading, before any frame runs.
    const auto capture = [&] {
        ++loads;
        resumed = State();
    };
    RestartAndResume([&] {
        Zorvat::ZorSave::onLoadE.Subscribe(capture);
        // Another seed: the Chaos order must come from the save, not from a new shuffle.
        engine::Random::InitState(999);
    });
    ASSERT_EQ(loads, 1);
    EXPECT_EQ(resumed, saved);
    ASSERT_EQ(resumed.towers.size(), 3u);
    EXPECT_EQ(resumed.towers[0].level, 3);       // a level-3 Water, not a level-1 one
    EXPECT_EQ(resumed.towers[1].damageType, 2);  // the Arrow keeps Fire
    EXPECT_EQ(Zorvat::ZorSpawnInfo::GetTypeList(), types);
    EXPECT_EQ(Zorvat::ZorSpawnInfo::GetCreepABList(), abilities);
    EXPECT_TRUE(GameControl::IsGameStarted());
    EXPECT_GT(Zorvat::SpawnManager::GetTimeUntilNextWave(), 0.f);
    // New towers are numbered after the saved ones, though a sold tower left a gap (ids 1, 3, 5).
    EXPECT_EQ(BuildManager::GetTowerCount(), 5);
    // Resuming reads the save without clearing it.
    EXPECT_TRUE(ZorSave::IsSaveExist());
    // Nothing was dropped.
    for (const auto& line : engine::Log::Lines())
        EXPECT_EQ(line.text.find("resume:"), std::string::npos) << line.text;
}

TEST_F(ZorSaveTest, ClonesResumeWithTheirParentOrWithoutOne) {
    BootMap();
    PlayToWave11();
    Zorvat::UnitTower* parent = BuildManager::GetAllTowerList()[2];  // the Cannon
    parent->Clone(3);
    parent->SetClonedCD(0.f);
    parent->Clone(2);
    auto towers = BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 5u);
    ASSERT_TRUE(towers[3]->isClone);
    // The second clone's parent has left the map meanwhile (its id names no tower).
    towers[4]->cloneParent = {};
    towers[4]->cloneParentID = 999;
    parent->cloneList.pop_back();
    Frames(60);  // a second of the clones' timers
    ZorSave::Save();
    const MatchState saved = State();
    EXPECT_EQ(engine::Store::Get().GetInt("ZorTower_3_IsClone"), 1);
    EXPECT_EQ(engine::Store::Get().GetInt("ZorTower_3_CloneParentID"), parent->instanceID);

    MatchState resumed{};
    int parentClones = -1;
    RestartAndResume([&] {
        Zorvat::ZorSave::onLoadE.Subscribe([&] {
            resumed = State();
            parentClones = static_cast<int>(BuildManager::GetAllTowerList()[2]->cloneList.size());
        });
    });
    // A clone's timer starts running in the frame it is made.
    ASSERT_EQ(resumed.towers.size(), saved.towers.size());
    for (size_t i = 0; i < saved.towers.size(); ++i) {
        EXPECT_NEAR(resumed.towers[i].cloneTimer, saved.towers[i].cloneTimer, 1.f / 60.f + 1e-4f);
        resumed.towers[i].cloneTimer = saved.towers[i].cloneTimer;
    }
    EXPECT_EQ(resumed, saved);
    EXPECT_EQ(parentClones, 1);
    EXPECT_EQ(GameControl::TrickeryClones, 2);
    auto after = BuildManager::GetAllTowerList();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[3]->cloneParent.Get(), after[2]);
    EXPECT_EQ(after[4]->cloneParent.Get(), nullptr);
    EXPECT_EQ(after[4]->cloneParentID, 999);
    EXPECT_NEAR(after[3]->cloneTimer, 69.f, 0.1f);
    // The clones still run out: 70 s from their making.
    Seconds(70.0);
    EXPECT_EQ(BuildManager::GetAllTowerList().size(), 3u);
    EXPECT_EQ(GameControl::TrickeryClones, 0);
}

TEST_F(ZorSaveTest, ALivingBossResumesWhereItWalkedWithItsHP) {
    BootMap();
    GameControl::instance->mana = 1;
    Zorvat::ZorBossManager::SpawnBoss(1);  // Fire
    Zorvat::UnitCreep* boss = Zorvat::ZorBossManager::GetActiveBoss();
    ASSERT_NE(boss, nullptr);
    Seconds(6.0);
    boss->HP = boss->fullHP * 0.4f;
    FaultyStore keys;
    ASSERT_TRUE(ZorSave::Save(keys));
    ZorSave::Save();
    const glm::vec3 pos = boss->transform()->position();
    const float hp = boss->HP;
    const int wp = boss->waypointID;
    ASSERT_GT(wp, 1);
    // The boss keys follow "ZorBoss", then "SaveExist".
    const std::vector<std::string> tail = {"ZorBoss",      "ZorBoss_Type", "ZorBoss_HP",
                                           "ZorBoss_wpID", "ZorBoss_PosX", "ZorBoss_PosY",
                                           "ZorBoss_PosZ", "SaveExist"};
    ASSERT_GE(keys.written.size(), tail.size());
    for (size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(keys.written[keys.written.size() - tail.size() + i].first, tail[i]);

    struct {
        int type = -1, wp = -1;
        float hp = 0;
        glm::vec3 pos{0.f};
    } resumed;
    RestartAndResume([&] {
        Zorvat::ZorSave::onLoadE.Subscribe([&] {
            if (Zorvat::UnitCreep* b = Zorvat::ZorBossManager::GetActiveBoss())
                resumed = {b->isZorBoss, b->waypointID, b->HP, b->transform()->position()};
        });
    });
    EXPECT_EQ(resumed.type, 1);
    EXPECT_EQ(resumed.wp, wp);
    EXPECT_FLOAT_EQ(resumed.hp, hp);
    EXPECT_EQ(resumed.pos, pos);
    // It walks on towards its waypoint, and another summon is refused while it lives.
    Seconds(1.0);
    Zorvat::UnitCreep* again = Zorvat::ZorBossManager::GetActiveBoss();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->transform()->position(), pos);
    EXPECT_FALSE(Zorvat::ZorBossManager::CanSummon());
}

// Every key and value of a store, to compare a store before and after a failed save.
std::map<std::string, engine::StoredValue> Contents(const FaultyStore& s) {
    return s.data;
}

TEST_F(ZorSaveTest, ASaveInterruptedAtAnyWriteLeavesThePreviousSave) {
    BootMap();
    PlayToWave11();
    FaultyStore store;
    ASSERT_TRUE(ZorSave::Save(store));
    const auto first = Contents(store);
    // The match moves on: a tower more, other gold, the next wave.
    Place(_TowerType::Fire, 1, Tiles()[5]);
    Tessik::ResourceManager::SetResourceVal({99});
    Zorvat::SpawnManager::SetCurrentWaveID(11);
    store.FailAt(0, FaultyStore::Fault::None);
    ASSERT_TRUE(ZorSave::Save(store));
    const int writes = store.writes;
    ASSERT_GT(writes, 40);

    for (const auto fault : {FaultyStore::Fault::Refuse, FaultyStore::Fault::Throw}) {
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE("write " + std::to_string(k));
            store.data = first;
            store.FailAt(k, fault);
            EXPECT_FALSE(ZorSave::Save(store));
            EXPECT_EQ(store.TransactionDepth(), 0);
            ASSERT_TRUE(Contents(store) == first);
        }
    }
}

TEST_F(ZorSaveTest, AfterAFailedSaveThePreviousOneResumes) {
    BootMap();
    PlayToWave11();
    auto owned = std::make_unique<FaultyStore>();
    FaultyStore* store = owned.get();
    engine::Store::Use(std::move(owned));
    ZorSave::Save();
    const MatchState saved = State();
    Place(_TowerType::Fire, 1, Tiles()[5]);
    Zorvat::SpawnManager::SetCurrentWaveID(11);
    store->FailAt(30, FaultyStore::Fault::Refuse);
    ZorSave::Save();
    store->FailAt(0, FaultyStore::Fault::None);

    MatchState resumed{};
    RestartAndResume([&] { Zorvat::ZorSave::onLoadE.Subscribe([&] { resumed = State(); }); });
    EXPECT_EQ(resumed, saved);
}

}  // namespace
