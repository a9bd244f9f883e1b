// Boots a bare match scene headless: the controller with its ledger, the spawn manager and the
// score manager, an in-memory store and a fixed seed. Steps frames or game seconds.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/waves/SpawnManager.h"

// Scene values of the controller, applied before it wakes (as the editor would set them).
struct SceneValues {
    Zorvat::_GameMode mode = Zorvat::_GameMode::Classic;
    bool devMode = false;
    int campaignID = 0;
    int playerLife = 10;
};

class MatchFixture : public ::testing::Test {
  protected:
    static void ResetStatics() {
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::Store::UseMemory();
        engine::Random::InitState(12345);
        Zorvat::ResetMatchStatics();
        Zorvat::ZorLeaderBoard::ResetState();  // run-wide, so not among the match statics
    }

    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }

    // Further scene objects, made after the controller (so after the mode is set) and before
    // the first frame.
    std::function<void()> sceneExtras;

    void Boot(SceneValues v = {}) {
        engine::SceneManager::RegisterBuilder("TestMatch", [v, extras = sceneExtras] {
            using namespace Tessik;
            auto* spawn = engine::GameObject::Create("SpawnManager");
            spawn->AddComponent<Zorvat::SpawnManager>();
            engine::GameObject::Create("ScoreManager")->AddComponent<Zorvat::ZorScoreManager>();
            auto* gc = engine::GameObject::Create("GameControl");
            gc->SetActive(false);
            gc->AddComponent<ResourceManager>();
            auto* ctl = gc->AddComponent<GameControl>();
            ctl->gameMode = v.mode;
            ctl->devMode = v.devMode;
            ctl->campaignID = v.campaignID;
            ctl->playerLife = v.playerLife;
            gc->SetActive(true);
            if (extras) extras();
        });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TestMatch"));
        engine::Engine::StepHeadless();  // first frame: Start
    }

    static Tessik::GameControl& Ctl() { return *Tessik::GameControl::instance; }
    static Zorvat::SpawnManager& Spawner() { return *Zorvat::SpawnManager::instance; }
    static int Gold() { return Tessik::ResourceManager::GetResourceValue(0); }

    // Puts a wave on the map (the oldest is first) as the spawn manager would.
    static void StartWave(int index) {
        Spawner().currentWaveID = index;
        Spawner().waveList.push_back(Zorvat::Wave{});
    }
    static void Frames(int n) { engine::Engine::StepHeadless(n); }
    static void Seconds(double s) { engine::Engine::AdvanceGameSeconds(s); }
};
