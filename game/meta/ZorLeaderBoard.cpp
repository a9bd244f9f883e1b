#include "game/meta/ZorLeaderBoard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/core/GameControl.h"
#include "game/core/ZorBuildSetting.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

void ZorLeaderBoard::Init() {
    if (instance) return;
    engine::GameObject::Create("ZorLeaderBoard")->AddComponent<ZorLeaderBoard>();
}

void ZorLeaderBoard::Awake() {
    // Only the first component lives on; a later one loads and goes.
    if (instance && instance != this) {
        InitLoad();
        engine::GameObject::Destroy(gameObject());
        return;
    }
    RegisterInstance();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    InitLoad();
}

void ZorLeaderBoard::OnDestroy() {
    UnregisterInstance();
}

void ZorLeaderBoard::InitLoad() {
    LoadName();
    LoadLocalList();
    if (instance && online) instance->StartRoutine(instance->RefreshWhenShown());
}

// The top lists are asked for once a frame has been shown: the first request opens the network
// library, which takes longer than a frame, and the menu's first picture shows no list. Two
// waits, since a routine started while a scene is built resumes in that scene's first frame.
engine::Routine ZorLeaderBoard::RefreshWhenShown() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Refresh();
}

void ZorLeaderBoard::Refresh() {
    if (!instance || !online) return;
    instance->StartRoutine(instance->RetrieveClassic(false));
    instance->StartRoutine(instance->RetrieveExpress(false));
}

void ZorLeaderBoard::LoadName() {
    playerName = engine::Store::Get().GetString("playerName", "player");
}

void ZorLeaderBoard::SetName(const std::string& name) {
    playerName = name;
    auto& store = engine::Store::Get();
    store.SetInt("playerNameSet", 1);
    store.SetString("playerName", name);
}

bool ZorLeaderBoard::HasPlayerNameBeenSet() {
    return engine::Store::Get().HasKey("playerNameSet");
}

void ZorLeaderBoard::GameOver() {
    Init();
    if (ZorMode::InCampaign() || ZorMode::InDevMode()) return;
    if (playingReplay) {
        engine::Log::Info("a replay ended: its result is not listed");
        return;
    }

    const Entry e = ResultEntry();
    const std::string replay = finishRecording ? finishRecording() : "";
    finishRecording = nullptr;
    engine::Log::Info("new entry: " + std::to_string(e.mode) + "   " + std::to_string(e.wave) +
                      "   " + std::to_string(e.duration));
    InsertToLocalList(e);
    if (enableSubmission && online && instance)
        instance->StartRoutine(instance->SubmitEntry(e, replay));
}

Entry ZorLeaderBoard::ResultEntry() {
    Entry e;
    e.name = playerName.empty() ? "(None)" : playerName;
    e.mode = ZorMode::InClassicMode() ? 0 : 1;
    e.map = Tessik::GameControl::selectedMap;
    e.order = ZorMode::InChaosMode() ? 1 : 0;
    e.rush = ZorMode::InRushMode() ? 1 : 0;
    e.random = ZorMode::InRandomMode() ? 1 : 0;
    e.score = ZorScoreManager::GetScore();
    e.wave = SpawnManager::GetCurrentWaveID() + 1;
    e.diff = ZorMode::GetBasicDifficulty() - 1;
    e.duration = static_cast<int>(std::trunc(Tessik::GameControl::GetGameDuration()));
    return e;
}

std::string ZorLeaderBoard::ServerUrl() {
    std::string url = ZorBuildSetting::GetLeaderboardHost();
    // The build setting names a host; an override may give a whole address.
    if (url.find("://") == std::string::npos) url = "https://" + url;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

void ZorLeaderBoard::ResetState() {
    enableSubmission = true;
    localList.clear();
    loaded = false;
    globalClassicLoaded = false;
    globalClassicList.clear();
    globalExpressLoaded = false;
    globalExpressList.clear();
    playerName.clear();
    online = false;
    onGlobalListE.Clear();
    finishRecording = nullptr;
    watchReplay = nullptr;
    onReplayStatusE.Clear();
    playingReplay = false;
}

}  // namespace Zorvat
