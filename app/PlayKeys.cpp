#include "app/PlayKeys.h"

#include "engine/input/Input.h"
#include "game/core/GameControl.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {

void PlayKeys::Update() {
    using Tessik::GameControl;
    if (engine::Input::GetKeyDown(SDLK_SPACE) && !GameControl::IsGameOver() &&
        GameControl::GetGameState() == Tessik::_GameState::Play)
        SpawnManager::Spawn();
    if (engine::Input::GetKeyDown(SDLK_p)) {
        if (GameControl::GetGameState() == Tessik::_GameState::Play)
            GameControl::PauseGame();
        else if (GameControl::GetGameState() == Tessik::_GameState::Pause)
            GameControl::ResumeGame();
    }
}

}  // namespace Zorvat::App
