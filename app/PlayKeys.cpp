#include "app/PlayKeys.h"

#include "engine/command/CommandQueue.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/scene/CameraRig.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/UIMainControl.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {
constexpr double kMessageSeconds = 2.5;
}

void PlayKeys::Awake() {
    MatchCommands::Install();
    // A refused build says why, as the build panel does.
    answerToken_ = engine::CommandQueue::onAppliedE.Subscribe(
        [](const engine::Command& c, const nlohmann::json& answer) {
            if (c.source != "player" || answer.value("ok", true)) return;
            if (answer.contains("messages")) return;  // the game has shown it already
            const std::string reason = answer.value("reason", "");
            const bool shown =
                c.name == "build" || c.name == "upgrade" || c.name == "combine" || c.name == "sell";
            if (shown && !reason.empty()) {
                Tessik::GameControl::DisplayMessage(reason);
                engine::Log::Info(reason);
            }
        });
    messageToken_ = Tessik::GameControl::onGameMessageE.Subscribe([this](std::string m) {
        message_ = std::move(m);
        messageUntil_ = engine::Time::realtime + kMessageSeconds;
    });
}

void PlayKeys::OnDestroy() {
    engine::CommandQueue::onAppliedE.Unsubscribe(answerToken_);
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
    // F1 to F6 summon Water, Fire, Nature, Earth, Light and Darkness (free pick or boss), as the
    // summon panel's element buttons do.
    for (int element = 0; element < 6; ++element)
        if (engine::Input::GetKeyDown(SDLK_F1 + element) &&
            Tessik::GameControl::GetGameState() == Tessik::_GameState::Play)
            engine::CommandQueue::Push(MatchCommands::Summon(element));
    // With the interface on screen, its input handler and hotkeys take the pointer and the keys.
    if (ZORVAT_UI::UIMainControl::instance) return;
    using engine::Input;
    using Tessik::GameControl;
    const bool playing = GameControl::GetGameState() == Tessik::_GameState::Play;
    // A click that was not a camera drag is a tap on the map.
    const bool dragged = CameraRig::instance && CameraRig::instance->dragging();
    if (Input::GetPointerUp(0) && !dragged && playing)
        SelectionControl::OnCursorDown(Input::pointerPosition());
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    // Every action goes through the command queue, applied at the start of the next frame, so a
    // recording of the match holds it.
    for (int id = 0; id < 9; ++id) {
        if (!Input::GetKeyDown(SDLK_1 + id) || !playing || shift) continue;
        std::vector<std::pair<float, float>> points;
        for (const glm::vec3& p : SelectionControl::GetBuildPointList())
            points.emplace_back(p.x, p.z);
        engine::CommandQueue::Push(MatchCommands::Build(id, points));
    }
    // U upgrades and S sells the selected towers; Shift with 1..6 combines them in the order of
    // the action panel's buttons: Light, Darkness, Water, Fire, Nature, Earth.
    constexpr int kPanelElements[6] = {4, 5, 0, 1, 2, 3};
    if (playing && SelectionControl::GetSelectedTowerCount() > 0) {
        if (Input::GetKeyDown(SDLK_u))
            engine::CommandQueue::Push(
                MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "upgrade"));
        if (Input::GetKeyDown(SDLK_s))
            engine::CommandQueue::Push(
                MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "sell"));
        for (int e = 0; e < 6 && shift; ++e) {
            if (!Input::GetKeyDown(SDLK_1 + e)) continue;
            engine::Command c =
                MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(), "combine");
            c.args["element"] = kPanelElements[e];
            engine::CommandQueue::Push(std::move(c));
        }
    }
    if (Input::GetKeyDown(SDLK_SPACE) && !GameControl::IsGameOver() && playing)
        engine::CommandQueue::Push(MatchCommands::NextWave());
    if (Input::GetKeyDown(SDLK_p)) {
        if (playing)
            engine::CommandQueue::Push(MatchCommands::Pause());
        else if (GameControl::GetGameState() == Tessik::_GameState::Pause)
            engine::CommandQueue::Push(MatchCommands::Resume());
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
