// Stores written by another version or edited by hand: keys missing, of the wrong type or out
// of range never stop a resume. What cannot be restored is skipped or clamped, the rest resumes,
// and one engine-log line names what was dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/map/AssetPath.h"
#include "game/waves/ZorSpawnInfo.h"
#include "tests/game/persistence/SaveFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Store = engine::KeyValueStore;

// Saves a match, damages single keys in the store, resumes, and checks both the restored state and
// the warning. The table pairs one piece of damage with the value expected afterwards; a fixture
// saves the same match before each row, so the expected numbers refer to that match. Further tests
// combine several damaged keys, build a tower after a resume and read the values shown before one.
// The engine, the match statics, the store and the log outlive a single case, so the order of
// resetting, saving, breaking and resuming matters.
struct BrokenCase {
    const char* what;
    const char* key;  // named in the log line
    // Runs on the store after the save and before the resume.
    std::function<void(Store&)> breakIt;
    // Gets a snapshot taken at the moment the load finishes, not the live match.
    std::function<void(const MatchState&)> check;
};

// The table is built on the first call and reused afterwards. Its expectations rest on SaveAMatch:
// tower 0 is Water at level 3, tower 1 an Arrow upgraded with element 2, tower 2 a Cannon, and the
// gold is 1234.
const std::vector<BrokenCase>& Cases() {
    static const std::vector<BrokenCase> cases = {
        {"negative tower count", "ZorTower_Count", [](Store& s) { s.SetInt("ZorTower_Count", -5); },
         [](const MatchState& m) { EXPECT_TRUE(m.towers.empty()); }},
        {"tower count of 10^9", "ZorTower_Count",
         [](Store& s) { s.SetInt("ZorTower_Count", 1000000000); },
         [](const MatchState& m) { EXPECT_EQ(m.towers.size(), 3u); }},
        {"tower index past the template list", "ZorTower_1_Index",
         [](Store& s) { s.SetInt("ZorTower_1_Index", 999); },
         [](const MatchState& m) {
             // Losing tower 1 leaves two, and the Cannon moves up from index 2 to 1. The size is
             // asserted first because the next line indexes the list.
             ASSERT_EQ(m.towers.size(), 2u);
             EXPECT_EQ(m.towers[1].type, static_cast<int>(_TowerType::Cannon));
         }},
        {"tower index stored as text", "ZorTower_0_Index",
         [](Store& s) { s.SetString("ZorTower_0_Index", "Water"); },
         [](const MatchState& m) { EXPECT_EQ(m.towers.size(), 2u); }},
        {"tower without a position", "ZorTower_2_PosX",
         [](Store& s) { s.DeleteKey("ZorTower_2_PosX"); },
         [](const MatchState& m) { EXPECT_EQ(m.towers.size(), 2u); }},
        {"element type 9 for an upgraded Arrow", "ZorTower_1_UpWZorType",
         [](Store& s) { s.SetInt("ZorTower_1_UpWZorType", 9); },
         [](const MatchState& m) {
             // Here the tower itself survives and just loses its element, unlike a bad template
             // index, which drops the whole tower.
             ASSERT_EQ(m.towers.size(), 3u);
             EXPECT_FALSE(m.towers[1].upgradedWithElement);
             EXPECT_EQ(m.towers[1].damageType, 0);
         }},
        {"element upgrade on a Water tower", "tower 0",
         [](Store& s) {
             // These keys describe an upgrade that does not fit a Water tower; it is ignored and
             // the tower keeps level 3.
             s.SetInt("ZorTower_0_IsUpWZor", 1);
             s.SetInt("ZorTower_0_UpWZorType", 2);
         },
         [](const MatchState& m) { EXPECT_EQ(m.towers[0].level, 3); }},
        {"element level 7", "ZorE0", [](Store& s) { s.SetInt("ZorE0", 7); },
         [](const MatchState& m) { EXPECT_EQ(m.elements[0], 3); }},
        {"negative element level", "ZorE2", [](Store& s) { s.SetInt("ZorE2", -1); },
         [](const MatchState& m) { EXPECT_EQ(m.elements[2], 0); }},
        {"wave index past the last wave", "waveIdx", [](Store& s) { s.SetInt("waveIdx", 100000); },
         [](const MatchState& m) {
             // Clamped to the highest index a Classic match can resume at, instead of falling back
             // to the first wave.
             EXPECT_EQ(m.waveIndex, Zorvat::ZorSave::kMaxClassicWaveIndex);
         }},
        {"gold stored as a float", "ZorGold", [](Store& s) { s.SetFloat("ZorGold", 12.5f); },
         [](const MatchState& m) { EXPECT_EQ(m.gold, 0); }},
        {"negative mana", "ZorMana", [](Store& s) { s.SetInt("ZorMana", -4); },
         [](const MatchState& m) { EXPECT_EQ(m.mana, 0); }},
        {"lives missing", "ZorLife", [](Store& s) { s.DeleteKey("ZorLife"); },
         [](const MatchState& m) { EXPECT_EQ(m.lives, 10); }},
        {"interest timer not a number", "ZorInterest",
         [](Store& s) { s.SetFloat("ZorInterest", std::nanf("")); },
         [](const MatchState& m) { EXPECT_FLOAT_EQ(m.interestTimer, 15.f); }},
        {"negative clock", "ZorGameDuration", [](Store& s) { s.SetFloat("ZorGameDuration", -3.f); },
         [](const MatchState& m) { EXPECT_FLOAT_EQ(m.clock, 0.f); }},
        {"score stored as text", "ZorScore", [](Store& s) { s.SetString("ZorScore", "lots"); },
         [](const MatchState& m) { EXPECT_EQ(m.score, 0); }},
        {"instance id of 2^31 - 1", "ZorTower_0_InstanceID",
         [](Store& s) { s.SetInt("ZorTower_0_InstanceID", std::numeric_limits<int>::max()); },
         [](const MatchState& m) {
             // The id is lowered to kMaxTowerID and the tower is kept.
             ASSERT_EQ(m.towers.size(), 3u);
             EXPECT_EQ(m.towers[0].instanceID, Tessik::BuildManager::kMaxTowerID);
         }},
        {"a living boss without its keys", "boss", [](Store& s) { s.SetInt("ZorBoss", 1); },
         [](const MatchState& m) { EXPECT_EQ(m.gold, 1234); }},
    };
    return cases;
}

class BrokenSaveTest : public SaveFixture {
  protected:
    // Needs a booted map. It leaves three towers, 1234 gold, 17 lives, element 0 at level 2 and
    // wave index 10 in the store.
    void SaveAMatch() {
        const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
        const auto tiles = map->AllTileCenters();
        Tessik::ResourceManager::SetResourceVal({1234});
        GameControl::SetPlayerLife(17);
        Zorvat::ZorLogic::SetPlayerElementProgress(0, 2);
        Zorvat::SpawnManager::SetCurrentWaveID(10);
        // The order of placing decides the index in the keys: this Water tower is saved under
        // ZorTower_0.
        Place(_TowerType::Water, 3, tiles[0]);
        Place(_TowerType::Arrow, 1, tiles[1])->UpgradeWithElement(2, false);
        Place(_TowerType::Cannon, 1, tiles[2]);
        Zorvat::ZorSave::Save();
    }

    // Collects the warnings whose text begins with "resume"; rfind with position 0 tests for that
    // prefix without searching further.
    static std::vector<std::string> ResumeWarnings() {
        std::vector<std::string> out;
        for (const engine::LogLine& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Warning && l.text.rfind("resume", 0) == 0)
                out.push_back(l.text);
        return out;
    }
};

TEST_F(BrokenSaveTest, EachBrokenStoreResumesTheRestAndSaysWhatWasDropped) {
    for (const BrokenCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The whole setup is repeated for each row, so damage from the previous one cannot leak
        // in. The new store comes before the save, which would otherwise write over the old keys
        // and leave extra ones behind.
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        engine::Store::UseMemory();
        BootMap();
        SaveAMatch();
        c.breakIt(engine::Store::Get());
        MatchState resumed{};
        bool loaded = false;
        // The callback runs before the load. Clearing the log there leaves just the resume's own
        // lines to count, and subscribing there lets State() be taken as soon as the load reports
        // that it is done, before later frames change the clock or the timers.
        RestartAndResume([&] {
            engine::Log::Clear();
            Zorvat::ZorSave::onLoadE.Subscribe([&] {
                loaded = true;
                resumed = State();
            });
        });
        // Without this, a load that never finished would have its zeroed snapshot checked, and
        // some rows expect zeros.
        ASSERT_TRUE(loaded);
        c.check(resumed);
        const auto warnings = ResumeWarnings();
        // Exactly one line is expected, however many values the damage affects.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
        // The match plays on: its first frames after the resume run.
        Frames(30);
        EXPECT_TRUE(GameControl::IsGameStarted());
    }
}

TEST_F(BrokenSaveTest, ExpressWaveIndexStopsBeforeTheLastWaveAndChaosListsAreChecked) {
    BootMap(0, Zorvat::_GameMode::Express, /*chaos=*/true);
    Zorvat::SpawnManager::SetCurrentWaveID(5);
    Zorvat::ZorSave::Save();
    // Taken before the restart, to compare with the list after the resume.
    const auto fresh = Zorvat::ZorSpawnInfo::GetTypeList();
    auto& s = engine::Store::Get();
    s.SetInt("waveIdx", 40);
    s.SetInt("ZorTypeList_3", 42);            // no such element: the list stays the fresh one
    s.SetInt("ZorABList_Count", 1000000000);  // longer than the mode's list: clamped
    RestartAndResume([] { engine::Log::Clear(); });
    // Express has its own, lower limit: the saved 40 becomes 28.
    EXPECT_EQ(Zorvat::SpawnManager::GetCurrentWaveID(), 28);
    EXPECT_EQ(Zorvat::ZorSpawnInfo::GetTypeList().size(), fresh.size());
    const auto warnings = ResumeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // Three keys were damaged, and the single line has to name all of them.
    for (const char* key : {"waveIdx", "ZorTypeList_3", "ZorABList_Count"})
        EXPECT_NE(warnings[0].find(key), std::string::npos) << key << ": " << warnings[0];
}

// A tampered id as high as an int goes is bounded at the resume, and the next tower built is
// numbered past every saved one without the counter overflowing.
TEST_F(BrokenSaveTest, TheHighestSavedIdLeavesRoomForTheNextTower) {
    BootMap();
    SaveAMatch();
    // The highest int there is; adding 1 to it would overflow.
    engine::Store::Get().SetInt("ZorTower_1_InstanceID", std::numeric_limits<int>::max());
    RestartAndResume();
    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    // Enough gold that the build cannot be refused for its price.
    Tessik::ResourceManager::SetResourceVal({100000});
    // Tile 5 is free, since SaveAMatch used tiles 0 to 2.
    const auto result = BuildManager::BuildTower(0, {map->AllTileCenters()[5]});
    ASSERT_EQ(result.built.size(), 1u) << result.refusal;
    // The saved id was lowered to kMaxTowerID, so the next one is a step above it and still fits
    // an int.
    EXPECT_EQ(result.built[0]->instanceID, BuildManager::kMaxTowerID + 1);
}

// The resume screen shows what the resume restores, clamped alike.
TEST_F(BrokenSaveTest, TheResumeScreenShowsWhatTheResumeRestores) {
    BootMap();
    SaveAMatch();
    auto& s = engine::Store::Get();
    s.SetInt("ZorLife", 0);
    s.SetInt("ZorGold", -50);
    s.SetInt("waveIdx", 100000);
    // These calls read the store before anything is resumed. A saved life of 0 shows as 1, and
    // gold of -50 as 0.
    EXPECT_EQ(Zorvat::ZorSave::LoadLife(), 1);
    EXPECT_EQ(Zorvat::ZorSave::LoadGold(), 0);
    EXPECT_EQ(Zorvat::ZorSave::LoadWave(), Zorvat::ZorSave::kMaxClassicWaveIndex);
    RestartAndResume();
    // The same three values are checked in the running match, so the screen and the resume cannot
    // drift apart.
    EXPECT_EQ(GameControl::GetPlayerLife(), 1);
    EXPECT_EQ(Tessik::ResourceManager::GetResourceValue(0), 0);
    EXPECT_EQ(Zorvat::SpawnManager::GetCurrentWaveID(), Zorvat::ZorSave::kMaxClassicWaveIndex);
}

TEST_F(BrokenSaveTest, NoSaveResumesNothingAndModeKeysAreClamped) {
    BootMap();
    // Booting a map alone does not create a save, so there is nothing to load.
    EXPECT_FALSE(Zorvat::ZorSave::Load());
    auto& s = engine::Store::Get();
    s.SetInt("SaveExist", 1);
    s.SetInt("ZorMode", 7);
    s.SetInt("Difficulty", -2);
    s.SetString("ZorChaos", "yes");
    engine::Log::Clear();
    Zorvat::ZorSave::LoadMode();
    // Mode 7 is lowered to Express, the highest mode, and difficulty -2 is raised to 0. The text
    // under ZorChaos is of the wrong type and leaves chaos mode off.
    EXPECT_EQ(Zorvat::ZorMode::GetMode(), Zorvat::_GameMode::Express);
    EXPECT_EQ(Zorvat::ZorMode::GetBasicDifficulty(), 0);
    EXPECT_FALSE(Zorvat::ZorMode::chaosMode);
    // The three bad keys share one warning, as in a full resume.
    EXPECT_EQ(ResumeWarnings().size(), 1u);
}

}  // namespace
