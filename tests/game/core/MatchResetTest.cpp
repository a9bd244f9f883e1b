// The one reset between matches: nothing a match leaves in static state reaches the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/combat/Unit.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/CameraRig.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/types/MatchStatics.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"

namespace {

using Tessik::BuildManager;
using Tessik::GameControl;
using Tessik::ResourceManager;
using namespace Zorvat;

// The scene singletons and static events the registry knows, counted.
int Registered(MatchStatic::Kind kind) {
    int n = 0;
    for (const MatchStatic& s : MatchStatics::All()) n += s.kind == kind;
    return n;
}

void BootGrove() {
    engine::Engine::Reset();
    ResetMatchStatics();
    engine::Store::UseMemory();
    engine::Random::InitState(3);
    RegisterMatchScenes();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(MapSceneName(0)));
    engine::Engine::StepHeadless();
}

TEST(MatchResetTest, NothingOfOneMatchReachesTheNext) {
    BootGrove();
    ASSERT_NE(GameControl::instance, nullptr);
    ASSERT_NE(SpawnManager::instance, nullptr);
    // A handler on every registered event; the match wakes its singletons (the interface is
    // off here, so not those of the panels).
    int fired = 0;
    int awake = 0;
    for (const MatchStatic& s : MatchStatics::All()) {
        if (s.kind == MatchStatic::Kind::Event) s.count(&fired);
        if (s.kind == MatchStatic::Kind::Singleton) awake += !s.isClear();
    }
    EXPECT_GE(awake, 15);
    // The match changes its counters and settings.
    ZorMode::SetDifficulty(4);
    ZorLogic::playerElementList[2] = 3;
    GameControl::ActiveTowerCount = 5;
    GameControl::enableSaveLoad = true;
    BuildManager::_gridSize = 3.f;
    SpawnManager::Spawn();
    engine::Engine::AdvanceGameSeconds(3.0);
    ASSERT_GT(fired, 0);
    ASSERT_FALSE(SpawnManager::allCreepList.empty());

    engine::Engine::Reset();
    ResetMatchStatics();
    for (const MatchStatic& s : MatchStatics::All()) {
        if (s.kind == MatchStatic::Kind::Values) continue;
        EXPECT_TRUE(s.isClear()) << s.name;
    }
    EXPECT_EQ(GameControl::instance, nullptr);
    EXPECT_EQ(ZorLeaderBoard::instance, nullptr);  // its object went with the engine's reset
    EXPECT_TRUE(SpawnManager::allCreepList.empty());
    EXPECT_EQ(ZorMode::difficulty, _Difficulty::VeryHard);
    EXPECT_EQ(ZorLogic::playerElementList[2], 0);
    EXPECT_EQ(GameControl::ActiveTowerCount, 0);
    EXPECT_FALSE(GameControl::enableSaveLoad);
    EXPECT_EQ(BuildManager::_gridSize, 1.5f);

    // The next match raises its events; the finished match's handlers hear none of them.
    const int before = fired;
    BootGrove();
    SpawnManager::Spawn();
    engine::Engine::AdvanceGameSeconds(3.0);
    EXPECT_EQ(fired, before);
    engine::Engine::Reset();
    ResetMatchStatics();
}

// The registry is complete without a list: every static event declared in game/ is registered
// by its folder (except those of what lasts the whole run), and every scene singleton has its
// `instance` from SceneSingleton rather than one of its own.
TEST(MatchResetTest, EveryStaticEventAndSingletonIsRegistered) {
    namespace fs = std::filesystem;
    std::set<std::string> registered;
    for (const MatchStatic& s : MatchStatics::All()) registered.insert(s.name);
    const std::regex event(R"(static inline engine::Event<.*> (\w+);)");
    const std::regex ownInstance(R"(static inline \w+\* instance = nullptr)");
    int events = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ZORVAT_SOURCE_DIR) / "game")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string file = fs::relative(entry.path(), ZORVAT_SOURCE_DIR).string();
        if (file != "game/types/SceneSingleton.h") {
            EXPECT_FALSE(std::regex_search(text, ownInstance))
                << file << ": a scene singleton derives from SceneSingleton";
        }
        if (text.find("SingletonLife::Run") != std::string::npos) continue;
        for (std::sregex_iterator m(text.begin(), text.end(), event), end; m != end; ++m) {
            ++events;
            const std::string name = "::" + (*m)[1].str();
            const bool found = std::any_of(registered.begin(), registered.end(), [&](auto& r) {
                return r.size() > name.size() && r.ends_with(name);
            });
            EXPECT_TRUE(found) << file << ": " << (*m)[1] << " is not in its folder's reset";
        }
    }
    EXPECT_EQ(events, Registered(MatchStatic::Kind::Event));
    EXPECT_GE(Registered(MatchStatic::Kind::Singleton), 35);
}

}  // namespace
