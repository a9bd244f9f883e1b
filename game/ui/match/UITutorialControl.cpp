/*
 * Turns match events into one-off hint pop-ups. Start builds them and sets built_, which the hint
 * handlers check first; a handler picks a pop-up and a kind of pointer target and passes both to
 * ShowAfter. DelayShow then sits out the delay, waits until no other pop-up is open, places the
 * pointers and shows the hint. Closing runs through one shared callback and button: a pop-up
 * registers its own hide action when it opens, and OnCloseButton, reached directly or from
 * TakeKeys, runs it. CallMethod carries out the actions that pop-ups name as text.
 */
#include "game/ui/match/UITutorialControl.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/TutorialArrow.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITutorialPopup.h"
#include "game/ui/match/UIZorSummon.h"
#include "game/waves/SpawnManager.h"

namespace ZORVAT_UI {

using Tessik::GameControl;
using Zorvat::_GameMode;
using Zorvat::SpawnManager;
using Zorvat::UnitTower;
using Zorvat::ZorLogic;

void UITutorialControl::RegisterResources(bool on) {
    for (const auto& [name, mode] : {std::pair{"UITutorial_Classic", _GameMode::Classic},
                                     std::pair{"UITutorial_Express", _GameMode::Express}}) {
        if (!on) {
            engine::Templates::Remove(name);
            continue;
        }
        // The lambda keeps its own copy of the mode, so it does not depend on the loop variable.
        // It writes mode_ only after AddComponent returns; until then the component holds the
        // default, Classic. OnWaveCleared reads the value.
        const _GameMode m = mode;
        engine::Templates::Register(
            name, [m](engine::GameObject& g) { g.AddComponent<UITutorialControl>()->mode_ = m; });
    }
}

void UITutorialControl::Awake() {
    RegisterInstance();
    thisObj = gameObject();
}

void UITutorialControl::OnDestroy() {
    UnregisterInstance();
    // The callback is static and would otherwise outlive this object into the next match.
    onCloseCallback = nullptr;
}

// The interface is built after the controller that creates this: the pop-ups go onto its canvas
// at the first frame. A match without an interface has nobody to teach.
void UITutorialControl::Start() {
    if (!UIMainControl::instance) {
        engine::GameObject::Destroy(thisObj);
        return;
    }
    Build(UIMainControl::instance->gameObject());
    // Events are subscribed in OnEnable and may arrive before the widgets exist, so the hint
    // handlers return early until this is set.
    built_ = true;
    StartRoutine(FirstFrame());
}

void UITutorialControl::OnEnable() {
    // The handlers capture this, so each token must be kept for OnDisable to remove exactly that
    // subscription.
    buildMenuToken_ = UIBuildButton::onShowE.Subscribe([this] { OnBuildMenu(); });
    newTowerToken_ =
        Tessik::BuildManager::onNewTowerE.Subscribe([this](UnitTower* t) { OnNewTower(t); });
    completeToken_ = UnitTower::onConstructionCompleteE.Subscribe(
        [this](UnitTower* t) { OnConstructionComplete(t); });
    waveToken_ = SpawnManager::onNewWaveE.Subscribe([this](int w) { OnNewWave(w); });
    clearedToken_ = SpawnManager::onWaveClearedE.Subscribe([this] { OnWaveCleared(); });
    elementToken_ = ZorLogic::onGainElementE.Subscribe([this](int e) { OnGainElement(e); });
    // Nothing is left open over the game-over screen.
    overToken_ = GameControl::onGameOverE.Subscribe([this](bool) {
        // HideInstant skips what Hide does: no time scale is given back, no exit action runs and
        // no next pop-up follows.
        for (UITutorialPopup* p : AllPopups())
            if (p->IsOpen()) p->HideInstant();
        onCloseCallback = nullptr;
        if (buttonClose.rootObj) buttonClose.rootObj->SetActive(false);
    });
}

void UITutorialControl::OnDisable() {
    UIBuildButton::onShowE.Unsubscribe(buildMenuToken_);
    Tessik::BuildManager::onNewTowerE.Unsubscribe(newTowerToken_);
    UnitTower::onConstructionCompleteE.Unsubscribe(completeToken_);
    SpawnManager::onNewWaveE.Unsubscribe(waveToken_);
    SpawnManager::onWaveClearedE.Unsubscribe(clearedToken_);
    ZorLogic::onGainElementE.Unsubscribe(elementToken_);
    GameControl::onGameOverE.Unsubscribe(overToken_);
}

// References that resolve to null are left out, so callers can use the pointers unchecked. Before
// Build has filled the members the list is simply empty.
std::vector<UITutorialPopup*> UITutorialControl::AllPopups() const {
    std::vector<UITutorialPopup*> out;
    for (const auto* r :
         {&initialManaPopup, &buildMenuPopup, &upgradeBasicTowerPopup, &gainInterestPopup,
          &waveInfoPopup, &fastForwardPopup, &gainFirstManaPopup, &gainSecondManaPopup,
          &gainFirstElementPopup, &gainSecondElementPopup, &gainThirdElementPopup,
          &gainAllElementPopup, &gainLevel2ElementPopup, &multiSelectPopup})
        if (UITutorialPopup* p = r->Get()) out.push_back(p);
    return out;
}

void UITutorialControl::SetTimeScale(float scale) {
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::TimeScale(scale));
}

// Replaces an earlier callback rather than queueing behind it, and restarts the short period in
// which OnCloseButton ignores taps.
void UITutorialControl::SetOnCloseCallback(std::function<void()> action) {
    onCloseCallback = std::move(action);
    setCallbackTime = engine::Time::realtime;
    EnableCloseButton();
}

void UITutorialControl::EnableCloseButton() {
    if (instance && instance->buttonClose.rootObj && !instance->buttonClose.rootObj->activeSelf())
        instance->buttonClose.rootObj->SetActive(true);
}

// Real time is used because an open pop-up stops the game clock. With the callback set at 10.0 s,
// a tap at 10.2 is ignored and one at 10.25 counts.
void UITutorialControl::OnCloseButton() {
    // A tap meant for what was under the pop-up does not close it unread.
    if (engine::Time::realtime - setCallbackTime < 0.25) return;
    if (onCloseCallback) {
        // The callback is moved out and cleared before it runs, so it fires once, and a new
        // callback set by the action itself is not wiped afterwards.
        auto action = std::move(onCloseCallback);
        onCloseCallback = nullptr;
        action();
    } else {
        // With no callback set, every pop-up is asked to hide; Hide returns at once for those that
        // are not open.
        for (UITutorialPopup* p : AllPopups()) p->Hide();
    }
    if (buttonClose.rootObj) buttonClose.rootObj->SetActive(false);
}

bool UITutorialControl::IsPopupOpen() {
    if (!instance) return false;
    for (UITutorialPopup* p : instance->AllPopups())
        if (p->IsOpen()) return true;
    return false;
}

bool UITutorialControl::TakeKeys() {
    if (!instance) return false;
    // The key that closes a pop-up makes IsPopupOpen false within the same frame. The stamped
    // frame number keeps answering true to later callers in that frame, so the same Enter or Space
    // does not also act on the match.
    if (instance->keysTakenFrame_ == engine::Time::frameCount) return true;
    if (!IsPopupOpen()) return false;
    instance->keysTakenFrame_ = engine::Time::frameCount;
    using engine::Input;
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) ||
        Input::GetKeyDown(SDLK_SPACE) || Input::GetBackKeyDown())
        instance->OnCloseButton();
    return true;
}

void UITutorialControl::CallMethod(const std::string& name) {
    if (name == "OpenBuildButtons") {
        UIBuildButton::heldOpen = true;
        UIBuildButton::Show();
    } else if (name == "HideBuildButtons") {
        // A hint opened since, which holds the panel open too, keeps it (a chain of element
        // hints closes and opens within the exit action's delay).
        if (instance)
            for (UITutorialPopup* p : instance->AllPopups())
                if (p->IsOpen() && p->triggerFunction == "OpenBuildButtons") return;
        UIBuildButton::heldOpen = false;
        // With build points still selected the panel stays up; only the hold on it is released.
        if (Zorvat::SelectionControl::GetBuildPointCount() == 0) UIBuildButton::Hide();
    } else if (name == "OpenElementDisplay" || name == "HideElementDisplay") {
        // Nothing in the tips tutorial: the summon row opens from its own button.
    } else if (!name.empty()) {
        engine::Log::Warning("tutorial: no action named " + name);
    }
}

// --- triggers --------------------------------------------------------------------------------

engine::Routine UITutorialControl::FirstFrame() {
    co_await engine::NextFrame();
    // A match that has started by the second look no longer needs the opening hint, so it is
    // dropped, not postponed.
    if (!GameControl::IsGameStarted()) ShowAfter(initialManaPopup, 0.25f, Point::Widgets);
}

void UITutorialControl::OnBuildMenu() {
    if (!built_ || GameControl::IsGameStarted() || !firstBuildMenu) return;
    // The flag is spent when the hint is scheduled, not when it appears, so opening the menu again
    // during the delay starts no second routine.
    firstBuildMenu = false;
    ShowAfter(buildMenuPopup, 0.5f, Point::Widgets);
}

void UITutorialControl::OnNewTower(UnitTower* tower) {
    using Assets::TowerDefinitions::_TowerType;
    if (!built_ || !tower || GameControl::IsGameStarted() || !firstBasicTower) return;
    if (tower->type != _TowerType::Arrow && tower->type != _TowerType::Cannon) return;
    // The hint is about combining, which needs an owned element. An Arrow built before that
    // returns here with firstBasicTower still set, so a later Arrow or Cannon can trigger it.
    bool anyElement = false;
    for (int e = 0; e < 6; ++e) anyElement |= ZorLogic::GetPlayerElementProgress(e) > 0;
    if (!anyElement) return;
    firstBasicTower = false;
    ShowAfter(upgradeBasicTowerPopup, 1.f, Point::CombineButtons);
}

void UITutorialControl::OnConstructionComplete(UnitTower*) {
    if (!built_ || !firstConstructionComplete) return;
    firstConstructionComplete = false;
    // Point keeps its default, None, so PlacePointers passes on an empty target list.
    ShowAfter(multiSelectPopup, 1.f);
}

void UITutorialControl::OnNewWave(int wave) {
    if (!built_) return;
    if (wave == 1) ShowAfter(gainInterestPopup, 8.f, Point::Widgets);
    if (wave == 2) ShowAfter(waveInfoPopup, 10.f, Point::Widgets);
    if (wave == 3) ShowAfter(fastForwardPopup, 5.f, Point::Widgets);
}

void UITutorialControl::OnWaveCleared() {
    if (!built_) return;
    const int idx = SpawnManager::GetCurrentWaveID();
    const bool classic = mode_ == _GameMode::Classic;
    // Classic gives the first mana hint at index 4 and the second at 9; Express gives only the
    // first, at index 2.
    if ((classic && idx == 4) || (!classic && idx == 2))
        ShowAfter(gainFirstManaPopup, 1.5f, Point::Widgets);
    if (classic && idx == 9) ShowAfter(gainSecondManaPopup, 1.5f, Point::Widgets);
}

void UITutorialControl::OnGainElement(int) {
    if (!built_) return;
    // Counted afresh from the progress of all six elements, so the event's own argument is not
    // needed.
    zorCount = 0;
    for (int e = 0; e < 6; ++e) {
        const int level = ZorLogic::GetPlayerElementProgress(e);
        if (level > 0) ++zorCount;
        // Only a level above the best so far counts. Water reaching 1 sets the maximum to 1, Fire
        // reaching 1 changes nothing, and Fire reaching 2 sets it to 2 and schedules the level 2
        // hint pointing at Fire.
        if (level > maxZorLevel) {
            maxZorLevel = level;
            maxZorElement = e;
            if (level >= 2 && gainFirstLvl2Element) {
                gainFirstLvl2Element = false;
                ShowAfter(gainLevel2ElementPopup, 1.5f, Point::SummonButton, e);
            }
        }
    }
    // Raising the only owned element again leaves the count at 1 and asks for this hint again;
    // DelayShow drops the request once the pop-up has been shown.
    if (zorCount == 1) ShowAfter(gainFirstElementPopup, 1.5f, Point::BuildButtons);
    if (zorCount == 2) ShowAfter(gainSecondElementPopup, 1.5f, Point::BuildButtons);
    if (zorCount == 3) ShowAfter(gainThirdElementPopup, 1.5f, Point::BuildButtons);
    if (zorCount == 6) ShowAfter(gainAllElementPopup, 1.5f, Point::PeriodicButton);
}

// --- showing ---------------------------------------------------------------------------------

void UITutorialControl::ShowAfter(engine::Ref<UITutorialPopup> popup, float delay, Point point,
                                  int element) {
    if (popup) StartRoutine(DelayShow(popup, delay, point, element));
}

engine::Routine UITutorialControl::DelayShow(engine::Ref<UITutorialPopup> popup, float delay,
                                             Point point, int element) {
    co_await engine::Seconds(delay);
    // The combine buttons it points at show once the new tower stands: the hint waits for the
    // selected tower's construction (a frame or so after its delay), not over a bare tile.
    if (point == Point::CombineButtons)
        co_await engine::Until([] {
            // No selected tower also ends the wait, so deselecting cannot hold the hint back for
            // good.
            UnitTower* t = Zorvat::SelectionControl::GetSelectedTower();
            return !t || !t->IsInConstruction();
        });
    // One at a time: a hint due while another is open waits for it to close.
    co_await engine::Until([] { return !IsPopupOpen(); });
    // Looked up only after the waits: meanwhile the pop-up may have been destroyed or shown by
    // another request, or the match may have ended.
    UITutorialPopup* p = popup.Get();
    if (!p || p->show || GameControl::IsGameOver()) co_return;
    // Targets are resolved now, not when the hint was scheduled, so they match the panels as they
    // stand when it opens.
    PlacePointers(*p, point, element);
    p->Show();
    // Show has just stopped the game, so this wait runs in real time.
    co_await engine::RealSeconds(0.1);
    EnableCloseButton();
}

// Build buttons: pointer i over the build button of the i-th owned element, in element order;
// the summon button: the first pointer over that element's button; fixed widgets by name.
void UITutorialControl::PlacePointers(UITutorialPopup& popup, Point point, int element) {
    std::vector<engine::GameObject*> targets;
    if (point == Point::BuildButtons) {
        targets = OwnedElementBuildButtons();
    } else if (point == Point::SummonButton && UIZorSummon::instance && element >= 0 &&
               element < 6) {
        UIZorSummon* s = UIZorSummon::instance;
        engine::GameObject* b = s->buttonList[static_cast<size_t>(element)].rootObj;
        // The element row shows only while the summon panel is open; else its mana button.
        targets.push_back(UIZorSummon::IsOn() ? b : s->mainButton.rootObj);
    } else if (point == Point::CombineButtons && UITowerButton::instance) {
        // The ring's combine buttons follow the damage types Light, Darkness, Water, Fire,
        // Nature, Earth, after the upgrade button.
        static constexpr int kRing[] = {4, 5, 0, 1, 2, 3};
        // Entry k of kRing belongs to button k + 1, as button 0 is the upgrade. Owning Water (0)
        // and Fire (1) matches k = 2 and 3, which gives buttons 3 and 4.
        const auto& ring = UITowerButton::instance->buttonList;
        for (int k = 0; k < 6; ++k)
            if (ZorLogic::GetPlayerElementProgress(kRing[k]) > 0 &&
                static_cast<size_t>(k + 1) < ring.size())
                targets.push_back(ring[static_cast<size_t>(k + 1)].rootObj);
    } else if (point == Point::PeriodicButton && UIBuildButton::instance &&
               UIBuildButton::instance->buttonList.size() > 8) {
        targets.push_back(UIBuildButton::instance->buttonList[8].rootObj);
    } else if (point == Point::Widgets) {
        for (const std::string& name : popup.pointAt)
            targets.push_back(engine::ui::Find(UIMainControl::instance->gameObject(), name));
    }
    // Runs even when no branch found a target, so the pop-up's pointers are handled with an empty
    // list too.
    TutorialArrow::PointAll(popup.indicatorList, targets);
}

std::vector<engine::GameObject*> UITutorialControl::OwnedElementBuildButtons() {
    std::vector<engine::GameObject*> out;
    if (!UIBuildButton::instance) return out;
    const auto& buttons = UIBuildButton::instance->buttonList;
    // Owning Water (0) and Nature (2) gives buttons 2 and 4. Elements not owned leave no gap, so
    // the second pointer goes to Nature's button.
    for (int e = 0; e < 6; ++e) {
        // The single-element towers have build IDs 2 to 7 in element order.
        const size_t id = static_cast<size_t>(e + 2);
        if (ZorLogic::GetPlayerElementProgress(e) > 0 && id < buttons.size())
            out.push_back(buttons[id].rootObj);
    }
    return out;
}

}  // namespace ZORVAT_UI
