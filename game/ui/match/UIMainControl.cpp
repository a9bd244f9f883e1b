/*
 * Keeps the interface's shared state in one registered instance and offers static functions that
 * act on it. Tower and game-over events arrive through subscriptions held between OnEnable and
 * OnDisable, and lead to the same selection functions that taps use. Work that spans frames runs
 * as routines on this object. Two flags steer those routines: newTowerSelection lets a later
 * selection cancel a pending upgrade display, and loading_ blocks a second restart or menu
 * request.
 */
#include "game/ui/match/UIMainControl.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/scene/CameraRig.h"
#include "game/towers/UnitTower.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIFade.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UILoading.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITowerInfo.h"

namespace ZORVAT_UI {

using Tessik::GameControl;
using Zorvat::UnitTower;

void UIMainControl::Awake() {
    RegisterInstance();
    UIFade::SetHost(this);  // the panels' fades run as this object's routines
    // A press on a panel does not pan the camera.
    Zorvat::CameraRig::pointerBlocked = [] { return UI::IsCursorOnUI(-1); };
}

// Takes back what Awake handed out, so neither the fades nor the camera keep a link to this
// object's setup after it is gone.
void UIMainControl::OnDestroy() {
    UnregisterInstance();
    UIFade::ReleaseHost(this);
    Zorvat::CameraRig::pointerBlocked = nullptr;
}

void UIMainControl::Start() {
    if (!limitScale) return;
    const float w = static_cast<float>(engine::Renderer::current().width());
    // Chosen once, at start. With a reference width of 1280, a 1920 pixel window gets constant
    // pixel size, while a 1024 pixel one scales the interface with the screen.
    for (engine::ui::CanvasScaler* s : scalerList)
        s->scaleMode = s->referenceResolution.x <= w
                           ? engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize
                           : engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
}

void UIMainControl::OnEnable() {
    // The callback captures this, so the token must be kept and unsubscribed in OnDisable, or the
    // event could call into a destroyed object.
    gameOverToken_ = GameControl::onGameOverE.Subscribe([this](bool won) { OnGameOver(won); });
    upgradedToken_ = UnitTower::onUpgradedE.Subscribe([](UnitTower* t) { SelectTower(t); });
    constructedToken_ = UnitTower::onConstructionCompleteE.Subscribe([](UnitTower* t) {
        // Refreshes the buttons only if the finished tower is still the selected one, so a tower
        // completed elsewhere does not take over the panel.
        if (t && GetSelectedTower() == t) UITowerButton::Show(t);
    });
}

void UIMainControl::OnDisable() {
    GameControl::onGameOverE.Unsubscribe(gameOverToken_);
    UnitTower::onUpgradedE.Unsubscribe(upgradedToken_);
    UnitTower::onConstructionCompleteE.Unsubscribe(constructedToken_);
}

engine::ui::SpritePtr UIMainControl::GetZorIcon(int ID) {
    // The instance must exist and ID must lie inside the list, since at() throws otherwise. The
    // reference lets the line below store the icon in its slot, so it is drawn only on first use.
    engine::ui::SpritePtr& icon = instance->zorIconList.at(static_cast<size_t>(ID));
    if (!icon) icon = UIIconArt::Element(ID);
    return icon;
}

engine::ui::SpritePtr UIMainControl::GetCreepIcon(int ID) {
    if (!instance || ID < 0 || ID >= static_cast<int>(instance->creepTypeSpriteList.size()))
        return nullptr;
    engine::ui::SpritePtr& icon = instance->creepTypeSpriteList[static_cast<size_t>(ID)];
    if (!icon) icon = UIIconArt::CreepType(ID);
    return icon;
}

engine::ui::SpritePtr UIMainControl::GetCAbilityIcon(int ID) {
    // Valid IDs start at 1 here; 0 gives a null icon, as does anything past the end.
    if (!instance || ID < 1 || ID >= static_cast<int>(instance->abilityTypeSpriteList.size()))
        return nullptr;
    engine::ui::SpritePtr& icon = instance->abilityTypeSpriteList[static_cast<size_t>(ID)];
    if (!icon) icon = UIIconArt::Ability(ID);
    return icon;
}

// Screen pixels to interface units: the inverse of the canvas's own scale, so that both scaler
// modes (and a window resized to any shape) land points where the canvas draws them.
float UIMainControl::GetScaleFactor() {
    if (!instance || instance->scalerList.empty()) return 1.f;
    const engine::ui::CanvasScaler* s = instance->scalerList.front();
    if (s->scaleMode == engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize)
        return 1.f / std::max(s->scaleFactor, 0.01f);
    const engine::Renderer& r = engine::Renderer::current();
    // The smaller ratio wins. With a 1280x720 reference, a 1920x1080 window gives k = 1.5, so 300
    // pixels become 200 units; a 1920x720 window gives k = 1. The lower bounds prevent a division
    // by zero.
    const float k = std::min(r.width() / std::max(s->referenceResolution.x, 1.f),
                             r.height() / std::max(s->referenceResolution.y, 1.f));
    return 1.f / std::max(k, 0.01f);
}

void UIMainControl::SelectTower(UnitTower* tower) {
    if (!instance) return;
    instance->selectedTower = engine::Ref<UnitTower>(tower);
    // Tells a waiting _ShowUpgradedTowerInfo that the selection has changed, so it does not
    // replace this tower later.
    instance->newTowerSelection = true;
    UITowerInfo::Show(tower);
    UITowerButton::Show(tower);
}

void UIMainControl::ClearSelectedTower(bool hideInfo) {
    if (!instance) return;
    instance->selectedTower = engine::Ref<UnitTower>();
    instance->newTowerSelection = true;
    if (hideInfo) UITowerInfo::Hide();
    UITowerButton::Hide();
}

UnitTower* UIMainControl::GetSelectedTower() {
    return instance ? instance->selectedTower.Get() : nullptr;
}

void UIMainControl::ShowUpgradedTowerInfo(UnitTower* tower) {
    if (instance)
        instance->StartRoutine(instance->_ShowUpgradedTowerInfo(engine::Ref<UnitTower>(tower)));
}

engine::Routine UIMainControl::_ShowUpgradedTowerInfo(engine::Ref<UnitTower> tower) {
    ClearSelectedTower(true);
    // Must follow ClearSelectedTower, which sets the flag; otherwise the loop below would end at
    // once.
    newTowerSelection = false;
    // The margin is multiplied by the time scale because the countdown uses game time: at a scale
    // of 3 it is 0.6 game seconds, about 0.2 real ones.
    float remaining = tower ? tower->GetBuildDuration() + 0.2f * engine::Time::timeScale : 0.f;
    while (remaining > 0 && !newTowerSelection) {
        remaining -= engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    // The reference is tested again because the tower may have gone during the wait.
    if (!newTowerSelection && tower) SelectTower(tower.Get());
}

void UIMainControl::OnGameOver(bool playerWon) {
    // The panel's selected tower and SelectionControl's selection are held separately, so both
    // have to be cleared.
    ClearSelectedTower(true);
    // Nothing can be acted on any more: no marker or range circle stays on the map.
    Zorvat::SelectionControl::ClearSelectedTower();
    Zorvat::SelectionControl::ClearBuildPoint();
    if (UIBuildButton::isOn) UIBuildButton::Hide();
    UIHUD::CancelFastForward();
    UIGameOverMenu::Show(playerWon);
}

void UIMainControl::PauseGame() {
    UIHUD::CancelFastForward();
    UIPauseMenu::Show();
}

void UIMainControl::ResumeGame() {
    UIPauseMenu::Hide();
}

void UIMainControl::RestartGame() {
    // Once loading_ is set, further requests are ignored, so repeated presses cannot start two
    // scene changes.
    if (instance && !instance->loading_) instance->StartRoutine(instance->_RestartOrMenu(0));
}

void UIMainControl::LoadMainMenu() {
    if (instance && !instance->loading_) instance->StartRoutine(instance->_RestartOrMenu(1));
}

bool UIMainControl::IsLoading() {
    return instance && instance->loading_;
}

engine::Routine UIMainControl::_RestartOrMenu(int action) {
    loading_ = true;
    UILoading::Show();
    // Real time, because the request can come from a paused match, where a game-time wait would
    // not end.
    co_await WaitForRealSeconds(0.5f);
    // Until the front-end exists there is no menu scene to go to: the map starts again.
    const bool haveMenu =
        GameControl::instance && engine::SceneManager::HasBuilder(GameControl::instance->mainMenu);
    // Action 1 asks for the menu and 0 for a restart; without a menu scene, 1 also restarts.
    if (action == 1 && haveMenu)
        GameControl::LoadMainMenu();
    else
        GameControl::RestartScene();
}

engine::Routine UIMainControl::WaitForRealSeconds(float time) {
    // Kept as a double, so short waits stay accurate after a long run.
    const double start = engine::Time::realtime;
    while (engine::Time::realtime < start + time) co_await engine::NextFrame();
}

void UIMainControl::FadeOut(engine::ui::CanvasGroup* group, float duration,
                            engine::GameObject* obj) {
    UIFade::Out(group, duration, obj);
}

void UIMainControl::FadeIn(engine::ui::CanvasGroup* group, float duration,
                           engine::GameObject* obj) {
    UIFade::In(group, duration, obj);
}

}  // namespace ZORVAT_UI
