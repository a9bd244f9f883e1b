#include "game/ui/match/UIHotkeys.h"

#include "engine/input/Input.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"

namespace ZORVAT_UI {

using engine::Input;

void UIHotkeys::Update() {
    using Tessik::GameControl;
    if (GameControl::IsGameOver()) return;
    if (Input::GetKeyDown(SDLK_p)) {
        if (UIPauseMenu::IsActive())
            UIMainControl::ResumeGame();
        else if (!UIWaveInfo::IsActive() && !UIWaveDisplay::IsActive())
            UIMainControl::PauseGame();
        return;
    }
    if (Input::GetKeyDown(SDLK_w)) {
        if (UIWaveInfo::IsActive())
            UIWaveInfo::Hide();
        else if (!UIPauseMenu::IsActive() && !UIWaveDisplay::IsActive())
            UIWaveInfo::Show();
        return;
    }
    if (Input::GetKeyDown(SDLK_l)) {
        if (UIWaveDisplay::IsActive())
            UIWaveDisplay::Hide();
        else if (!UIPauseMenu::IsActive() && !UIWaveInfo::IsActive())
            UIWaveDisplay::Show();
        return;
    }
    if (GameControl::GetGameState() != Tessik::_GameState::Play) return;
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    if (Input::GetKeyDown(SDLK_SPACE) && UIHUD::instance && UIHUD::instance->butSpawn.rootObj &&
        UIHUD::instance->butSpawn.rootObj->activeSelf())
        UIHUD::instance->OnSpawnButton();
    if (Input::GetKeyDown(SDLK_f) && UIHUD::instance) UIHUD::instance->OnFFButton();
    if (Input::GetKeyDown(SDLK_m)) UIZorSummon::OnManaButton();
    for (int k = 0; k < 9; ++k) {
        if (!Input::GetKeyDown(SDLK_1 + k)) continue;
        if (shift && k < 6) {
            if (UITowerButton::instance && UITowerButton::instance->IsShown()) {
                UITowerButton* p = UITowerButton::instance;
                if (p->currentButtonID != k + 1) p->OnButton(k + 1);
                p->OnButton(k + 1);
            }
        } else if (UIBuildButton::isOn && UIBuildButton::instance) {
            UIBuildButton* p = UIBuildButton::instance;
            if (p->currentButtonID != k) p->OnTowerButton(k);
            p->OnTowerButton(k);
        }
    }
    UITowerButton* t = UITowerButton::instance;
    if (t && t->IsShown()) {
        for (auto [key, button] : {std::pair{SDLK_u, UITowerButton::kUpgrade},
                                   std::pair{SDLK_s, UITowerButton::kSell}}) {
            if (!Input::GetKeyDown(key)) continue;
            if (t->currentButtonID != button) t->OnButton(button);
            t->OnButton(button);
        }
    }
}

}  // namespace ZORVAT_UI
