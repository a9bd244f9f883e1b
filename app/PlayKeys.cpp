#include "app/PlayKeys.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/WorldBatch.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/scene/CameraRig.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {

void PlayKeys::Update() {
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
    engine::WorldBatch b(cam);
    for (const glm::vec3& p : SelectionControl::GetBuildPointList())
        b.GroundRing(p + glm::vec3(0, 0.02f, 0), 0.6f, 0.12f, engine::Color{255, 230, 120});
    b.Flush(r);
}

}  // namespace Zorvat::App
