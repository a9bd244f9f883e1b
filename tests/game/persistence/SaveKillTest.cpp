// A process killed (SIGKILL) while it saves the match in a loop leaves a store that resumes
// cleanly: always one whole save, never the tower count of one and the tower keys of another.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/storage/Store.h"
#include "game/map/AssetPath.h"
#include "tests/engine/storage/StoreTestUtil.h"
#include "tests/game/persistence/SaveFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;

class SaveKillTest : public SaveFixture {};

// Save i: gold, score and every tower's clone cooldown are i; an even save has four towers, an
// odd one three.
[[noreturn]] void SaveForever(const std::string& dir, int writeEnd) {
    if (!engine::Store::Open(dir)) _exit(3);
    Tessik::GameControl::enableSaveLoad = true;
    const auto map = Zorvat::MapData::LoadFile(Zorvat::AssetPath("maps/grove.json"), nullptr);
    const auto tiles = map->AllTileCenters();
    std::vector<Zorvat::UnitTower*> towers;
    const auto place = [&](size_t tile) {
        auto* tpl = Tessik::BuildManager::GetTowerTemplate(0);
        auto* t = Tessik::BuildManager::InstantiateTower(tpl, tiles[tile], {});
        Tessik::BuildManager::PlaceTower_ZorSave(t, static_cast<int>(tile) + 1);
        towers.push_back(t);
    };
    for (size_t k = 0; k < 3; ++k) place(k);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 1; std::chrono::steady_clock::now() < deadline; ++i) {
        if (i % 2 == 0) {
            place(3);
        } else if (towers.size() == 4) {
            Tessik::BuildManager::RemoveTower(towers.back());
            engine::GameObject::Destroy(towers.back()->gameObject());
            towers.pop_back();
        }
        Tessik::ResourceManager::SetResourceVal({i});
        Zorvat::ZorScoreManager::SetScore(i);
        for (auto* t : towers) t->SetClonedCD(static_cast<float>(i));
        Zorvat::ZorSave::Save();
        if (i == 3) {
            const char ready = 1;
            if (write(writeEnd, &ready, 1) != 1) _exit(4);
        }
    }
    _exit(5);
}

// The invariant of one whole save, read straight from the store.
void ExpectWholeSave(const engine::KeyValueStore& s) {
    ASSERT_EQ(s.GetInt("SaveExist"), 1);
    const int i = s.GetInt("ZorGold");
    ASSERT_GE(i, 3);
    EXPECT_EQ(s.GetInt("ZorScore"), i);
    const int count = s.GetInt("ZorTower_Count");
    EXPECT_EQ(count, i % 2 == 0 ? 4 : 3) << "save " << i;
    for (int t = 0; t < count; ++t)
        EXPECT_EQ(s.GetFloat("ZorTower_" + std::to_string(t) + "_ClonedCD"), static_cast<float>(i))
            << "tower " << t << " of save " << i;
}

TEST_F(SaveKillTest, KilledWhileSavingInALoopTheStoreResumesCleanly) {
    store_test::TempDir dir;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        engine::Store::Close();
        BootMap();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveForever(dir.path().string(), fds[1]);
        }
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1);
        close(fds[0]);
        // A different moment of the loop each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(7 + 13 * round));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The next run of the program.
        engine::Engine::Reset();
        Zorvat::ResetMatchStatics();
        ASSERT_TRUE(engine::Store::Open(dir.path().string()));
        ExpectWholeSave(engine::Store::Get());
        const int saved = engine::Store::Get().GetInt("ZorGold");
        MatchState resumed{};
        RestartAndResume([&] { Zorvat::ZorSave::onLoadE.Subscribe([&] { resumed = State(); }); });
        EXPECT_EQ(resumed.gold, saved);
        EXPECT_EQ(resumed.score, saved);
        ASSERT_EQ(resumed.towers.size(), saved % 2 == 0 ? 4u : 3u);
        for (const SavedTowerState& t : resumed.towers)
            EXPECT_FLOAT_EQ(t.clonedCD, static_cast<float>(saved));
    }
    engine::Store::Close();
}

}  // namespace
