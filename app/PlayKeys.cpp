#include "app/PlayKeys.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/scene/CameraRig.h"
#include "game/ui/UIMainControl.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {
constexpr double kMessageSeconds = 2.5;
}

void PlayKeys::Awake() {
    messageToken_ = Tessik::GameControl::onGameMessageE.Subscribe([this](std::string m) {
        message_ = std::move(m);
        messageUntil_ = engine::Time::realtime + kMessageSeconds;
    });
}

void PlayKeys::OnDestroy() {
    Tessik::GameControl::onGameMessageE.Unsubscribe(messageToken_);
}

std::string PlayKeys::StatusLine() {
    using Tessik::GameControl;
    std::string line = "Lives " + std::to_string(GameControl::GetPlayerLife()) + "   Gold " +
                       std::to_string(Tessik::ResourceManager::GetResourceValue(0)) + "   Wave " +
                       std::to_string(SpawnManager::GetCurrentWaveID() + 1) + "   Mana " +
                       std::to_string(GameControl::GetMana()) + " + " +
                       std::to_string(GameControl::GetStartMana());
    if (GameControl::GetGameState() == Tessik::_GameState::Pause) line += "   (paused)";
    if (GameControl::IsGameOver()) line += GameControl::HasPlayerWon() ? "   Won" : "   Game over";
    return line;
}

void PlayKeys::Update() {
    // With the interface on screen, its input handler and hotkeys take the pointer and the keys.
    if (ZORVAT_UI::UIMainControl::instance) return;
    using engine::Input;
    using Tessik::GameControl;
    const bool playing = GameControl::GetGameState() == Tessik::_GameState::Play;
    // A click that was not a camera drag is a tap on the map.
    const bool dragged = CameraRig::instance && CameraRig::instance->dragging();
    if (Input::GetPointerUp(0) && !dragged && playing)
        SelectionControl::OnCursorDown(Input::pointerPosition());
    for (int id = 0; id < 9; ++id) {
        if (!Input::GetKeyDown(SDLK_1 + id) || !playing) continue;
        const std::string result = Tessik::BuildManager::BuildTower(id);
        if (!result.empty()) {
            GameControl::DisplayMessage(result);
            engine::Log::Info(result);
        }
    }
    if (Input::GetKeyDown(SDLK_SPACE) && !GameControl::IsGameOver() && playing)
        SpawnManager::Spawn();
    if (Input::GetKeyDown(SDLK_p)) {
        if (playing)
            GameControl::PauseGame();
        else if (GameControl::GetGameState() == Tessik::_GameState::Pause)
            GameControl::ResumeGame();
    }
}

void PlayKeys::Draw(engine::Renderer& r, const engine::Camera& cam) {
    if (ZORVAT_UI::UIMainControl::instance) return;  // the HUD and the indicators show it all
    engine::WorldBatch b(cam);
    for (const glm::vec3& p : SelectionControl::GetBuildPointList())
        b.GroundRing(p + glm::vec3(0, 0.02f, 0), 0.6f, 0.12f, engine::Color{255, 230, 120});
    b.Flush(r);

    r.FillRect({0, 0}, {static_cast<float>(r.width()), 30}, engine::Color{0, 0, 0, 150});
    r.DrawText(StatusLine(), {12, 6}, 18, engine::Color{255, 255, 255});
    if (!message_.empty() && engine::Time::realtime < messageUntil_)
        r.DrawText(message_, {r.width() * 0.5f, 44}, 22, engine::Color{255, 230, 120},
                   engine::TextAlign::Center);
}

}  // namespace Zorvat::App
