/*
 * Reads the match's hotkeys and turns each press into a call on the panel that owns the action.
 * Keys() builds the table on first use, and Update() walks it in order, testing key, Shift and
 * game state before calling an entry's function with its argument. The panel functions act as
 * toggles that look at which other panels are open before they open their own. An entry marked
 * alone ends the walk, so a second key pressed in that frame cannot act on a panel that has just
 * changed.
 */
#include "game/ui/match/UIHotkeys.h"

#include "engine/input/Input.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/scene/CameraRig.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UICampaignTutorial.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIMatchReport.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITowerInfoView.h"
#include "game/ui/match/UITutorial.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"

namespace ZORVAT_UI {

using engine::Input;

namespace {

void Pause(int) {
    if (UITutorial::IsActive() || UITowerInfoView::IsActive() || UIMatchReport::IsActive())
        return;  // its own back button and H close it first
    // Resuming is tested before the wave panels, so they can only hold back a new pause.
    if (UIPauseMenu::IsActive())
        UIMainControl::ResumeGame();
    else if (!UIWaveInfo::IsActive() && !UIWaveDisplay::IsActive())
        UIMainControl::PauseGame();
}

void Help(int) {
    // Closing comes first and has no other condition, so the key that opened the pages can close
    // them again.
    if (UITutorial::IsActive())
        UITutorial::Hide();
    else if (!UIWaveInfo::IsActive() && !UIWaveDisplay::IsActive())
        UITutorial::Show();
}

void TowerBook(int) {
    if (UITowerInfoView::IsActive())
        UITowerInfoView::Hide();
    else if (!UIPauseMenu::IsActive() && !UIWaveInfo::IsActive() && !UIWaveDisplay::IsActive() &&
             !UITutorial::IsActive())
        UITowerInfoView::Show();
}

void WaveDetails(int) {
    if (UIWaveInfo::IsActive())
        UIWaveInfo::Hide();
    else if (!UIPauseMenu::IsActive() && !UIWaveDisplay::IsActive())
        UIWaveInfo::Show();
}

void AllWaves(int) {
    if (UIWaveDisplay::IsActive())
        UIWaveDisplay::Hide();
    else if (!UIPauseMenu::IsActive() && !UIWaveInfo::IsActive())
        UIWaveDisplay::Show();
}

void NextWave(int) {
    // The key works only while the spawn button's object is active, so hiding the button also
    // disables the key.
    if (UIHUD::instance && UIHUD::instance->butSpawn.rootObj &&
        UIHUD::instance->butSpawn.rootObj->activeSelf())
        UIHUD::instance->OnSpawnButton();
}

void FastForward(int) {
    if (UIHUD::instance) UIHUD::instance->OnFFButton();
}

void SummonPanel(int) {
    UIZorSummon::OnManaButton();
}

// A panel button pressed twice: the first press selects it, the second confirms.
void Build(int id) {
    // With button 2 current, key 4 sends id 3 twice: once to select, once to confirm. If button 3
    // was already selected by a tap, a single call confirms it.
    UIBuildButton* p = UIBuildButton::instance;
    if (!UIBuildButton::isOn || !p) return;
    if (p->currentButtonID != id) p->OnTowerButton(id);
    p->OnTowerButton(id);
}

void TowerButton(int button) {
    UITowerButton* p = UITowerButton::instance;
    if (!p || !p->IsShown()) return;
    // A key for an upgrade that is not there says why instead of doing nothing.
    if (button == UITowerButton::kUpgrade &&
        (!p->buttonList[0].rootObj->activeSelf() || !p->buttonList[0].IsTappable())) {
        // With no tower selected, or an empty reason, the key stays silent. Either way the return
        // below keeps a hidden or untappable button from being pressed.
        if (const Zorvat::UnitTower* t = Zorvat::SelectionControl::GetSelectedTower())
            if (const std::string why = UITowerButton::UpgradeRefusal(*t); !why.empty())
                Tessik::GameControl::DisplayMessage(why);
        return;
    }
    // Select then confirm, as in Build: the first call is skipped when this button is already
    // current.
    if (p->currentButtonID != button) p->OnButton(button);
    p->OnButton(button);
}

void WholeMap(int) {
    if (Zorvat::CameraRig::instance) Zorvat::CameraRig::instance->FrameMap();
}

void Summon(int element) {
    UIZorSummon::SummonElement(element);
}

std::vector<Hotkey> MakeKeys() {
    using S = Hotkey::Shift;
    // The first five rows have whilePlaying off because the same key must also close its panel or
    // resume when the match is not in the Play state. They are alone because they change which
    // panel is open.
    std::vector<Hotkey> k = {
        {SDLK_p, S::Any, "pause and resume", false, true, Pause, 0},
        {SDLK_h, S::Any, "the help pages", false, true, Help, 0},
        {SDLK_i, S::Any, "the towers book", false, true, TowerBook, 0},
        {SDLK_w, S::Any, "the next wave's details", false, true, WaveDetails, 0},
        {SDLK_l, S::Any, "all waves", false, true, AllWaves, 0},
        {SDLK_SPACE, S::Any, "call the next wave", true, false, NextWave, 0},
        {SDLK_f, S::Any, "fast-forward", true, false, FastForward, 0},
        {SDLK_m, S::Any, "the summon panel", true, false, SummonPanel, 0},
        {SDLK_HOME, S::Any, "the whole map in view", false, false, WholeMap, 0},
        {SDLK_c, S::Any, "the whole map in view", false, false, WholeMap, 0},
    };
    // 1-9 build the basic towers; Shift+1-6 combine the selected towers with an element, in the
    // action panel's order.
    for (int i = 0; i < 9; ++i)
        k.push_back({SDLK_1 + i, i < 6 ? S::No : S::Any, "build a tower", true, false, Build, i});
    // These rows reuse keys 1-6 from the loop above. Its rows for them are Shift::No and these are
    // Shift::Yes, so one press matches only one of the two. Keys 7-9 have no Shift row and build
    // with or without it.
    for (int i = 0; i < 6; ++i)
        k.push_back(
            {SDLK_1 + i, S::Yes, "combine with an element", true, false, TowerButton, i + 1});
    k.push_back({SDLK_u, S::Any, "upgrade", true, false, TowerButton, UITowerButton::kUpgrade});
    k.push_back({SDLK_s, S::Any, "sell", true, false, TowerButton, UITowerButton::kSell});
    // F1-F6 summon Water, Fire, Nature, Earth, Light and Darkness (a free pick or a boss), as
    // the summon panel's element buttons do.
    for (int e = 0; e < 6; ++e)
        k.push_back({SDLK_F1 + e, S::Any, "summon an element", true, false, Summon, e});
    return k;
}

}  // namespace

const std::vector<Hotkey>& UIHotkeys::Keys() {
    // Built once, on the first call; the returned reference stays valid for later frames.
    static const std::vector<Hotkey> keys = MakeKeys();
    return keys;
}

void UIHotkeys::Update() {
    using Tessik::GameControl;
    if (GameControl::IsGameOver()) return;
    // An open tutorial pop-up has the keys: Enter, Space or Esc close it.
    if (UITutorialControl::TakeKeys() || UICampaignTutorial::TakeKeys()) return;
    const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    for (const Hotkey& k : Keys()) {
        if (!Input::GetKeyDown(k.key)) continue;
        // Shift+3 skips the build row (No) and runs the combine row (Yes) with argument 3; plain 3
        // does the opposite and builds id 2. Any passes both tests.
        if ((k.shift == Hotkey::Shift::Yes && !shift) || (k.shift == Hotkey::Shift::No && shift))
            continue;
        // Read for each entry rather than once before the loop, so a state change made by an
        // earlier key in this frame counts.
        if (k.whilePlaying && GameControl::GetGameState() != Tessik::_GameState::Play) continue;
        k.press(k.arg);
        // Table order decides between keys pressed together: P and H in one frame run only Pause,
        // even if Pause itself chose to do nothing.
        if (k.alone) return;
    }
}

}  // namespace ZORVAT_UI
