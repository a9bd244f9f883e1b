/*
 * Builds the campaign pop-ups and shows them on level start, wave clear and element gain, chosen
 * by campaign ID. An open pop-up stops game time, may run a named action, and points at widgets;
 * closing it restores the time scale, then runs its exit action and any following pop-up after a
 * short real-time wait. The tutorial component owns the event subscriptions and runs those delayed
 * steps. Key handling passes through TakeKeys, which lets an open pop-up claim a whole frame's
 * input.
 */
#include "game/ui/match/UICampaignTutorial.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/TutorialArrow.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UIZorSummon.h"
#include "game/waves/SpawnManager.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Tessik::GameControl;

// --- the pop-up ------------------------------------------------------------------------------

void UICampaignTutorialPopup::Awake() {
    SetupPanel();
}

void UICampaignTutorialPopup::Start() {
    buttonClose.OnClick([this] { Hide(); });
    // A pop-up shown before its Start has run must not be switched off here.
    if (!open_) thisObj->SetActive(false);
}

void UICampaignTutorialPopup::Show() {
    open_ = true;
    // The running speed has to be saved before the game is stopped, as Hide puts this value back.
    cachedTimeScale = engine::Time::timeScale;
    UITutorialControl::SetTimeScale(0.f);
    // The trigger runs before the targets are gathered, so panels it opens are already up when the
    // pointers are placed.
    if (!triggerFunction.empty()) UICampaignTutorial::CallMethod(triggerFunction);
    std::vector<engine::GameObject*> targets;
    // Looked up on each showing, because the owned elements change during play.
    if (pointAtElementTowers) targets = UITutorialControl::OwnedElementBuildButtons();
    if (UIMainControl::instance)
        for (const std::string& name : pointAt)
            targets.push_back(engine::ui::Find(UIMainControl::instance->gameObject(), name));
    TutorialArrow::PointAll(indicatorList, targets);
    FadeIn(0.25f);
}

void UICampaignTutorialPopup::Hide() {
    // The close button and the keys both lead here; a second call must not restore the time scale
    // or start the follow-up again.
    if (!open_) return;
    open_ = false;
    // After the game is over the saved speed is not put back, so the match does not start moving
    // again.
    if (!GameControl::IsGameOver()) UITutorialControl::SetTimeScale(cachedTimeScale);
    // The routine runs on the tutorial rather than on this pop-up, which is fading out. It is
    // started only when there is something to follow.
    if ((nextPopup || !exitFunction.empty()) && UICampaignTutorial::instance)
        UICampaignTutorial::instance->StartRoutine(
            AfterHide(engine::Ref<UICampaignTutorialPopup>(this)));
    FadeOut(0.25f);
}

engine::Routine UICampaignTutorialPopup::AfterHide(engine::Ref<UICampaignTutorialPopup> self) {
    // Real time is used so that the wait ends even if the time scale is 0. At 0.15 s the follow-up
    // begins before the 0.25 s fade is over.
    co_await engine::RealSeconds(0.15);
    // The pop-up may have been destroyed during the wait, which is why the routine holds a
    // reference and not a plain pointer.
    if (!self) co_return;
    // The exit action comes before the next pop-up, otherwise it could close what that pop-up's
    // trigger has just opened.
    if (!self->exitFunction.empty()) UICampaignTutorial::CallMethod(self->exitFunction);
    if (UICampaignTutorialPopup* next = self->nextPopup.Get()) next->Show();
}

// --- the tutorial ----------------------------------------------------------------------------

namespace {

// `pointAt` names the widgets its pointers show; "@elements" the owned elements' build buttons.
engine::Ref<UICampaignTutorialPopup> Popup(engine::GameObject* parent, const char* name,
                                           const char* title, const char* text,
                                           std::vector<std::string> pointAt,
                                           const char* trigger = "", const char* exit = "") {
    // The root is a dim sheet stretched over its whole parent; the window and the pointers are its
    // children, so they show and fade with it.
    engine::GameObject* root =
        engine::ui::CreatePanel(name, parent, engine::Color{0, 0, 0, 70}, 0.f);
    RectOf(root)->Stretch();
    auto* p = root->AddComponent<UICampaignTutorialPopup>();
    engine::GameObject* w = UIStyle::Panel("Window", root, {0.5f, 0.5f}, {0.f, -40.f},
                                           {500.f, 170.f}, UIStyle::kPanelLight);
    w->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
    UIStyle::Label("Title", w, {18.f, 10.f}, {464.f, 30.f}, title, 21.f, UIStyle::kAccent);
    UIStyle::Label("Text", w, {18.f, 44.f}, {464.f, 78.f}, text, 16.f)->vAlign =
        engine::ui::VAlign::Top;
    p->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {362.f, 124.f}, {120.f, 36.f},
                                                "Got it", nullptr, "Close"));
    // An empty name means no action: Show, Hide and AfterHide test for it before calling.
    p->triggerFunction = trigger;
    p->exitFunction = exit;
    // pointAt is this function's own copy, so its names can be moved out. "@elements" is no widget
    // name and only sets the flag.
    for (std::string& n : pointAt)
        if (n == "@elements")
            p->pointAtElementTowers = true;
        else
            p->pointAt.push_back(std::move(n));
    p->indicatorList = TutorialArrow::CreatePointers(root, 3);
    return engine::Ref<UICampaignTutorialPopup>(p);
}

}  // namespace

void UICampaignTutorial::Create(engine::GameObject* canvas) {
    // Outside a campaign no component is made, so instance stays null and OpenPopup and TakeKeys
    // return early.
    if (!Zorvat::ZorMode::InCampaign()) return;
    engine::GameObject* root = engine::ui::CreateWidget("CampaignTutorial", canvas);
    RectOf(root)->Stretch();
    auto* t = root->AddComponent<UICampaignTutorial>();
    // The pop-ups are built whatever the level is; the campaign ID decides later which of them
    // appear.
    t->startSpawnPopup = Popup(
        root, "StartSpawnPopup", "Call the first wave",
        "Creeps walk the path and cost a life when they finish a lap. Tap an empty tile, build "
        "an Arrow or a Cannon (tap it twice), then press Next wave (Space) to start.",
        {"SpawnButton"});
    t->waveInfoPopup =
        Popup(root, "WaveInfoPopup", "Know the next wave",
              "The wave button (W) shows the next wave's creeps, their armour and ability: build "
              "towers whose damage their armour is weak to.",
              {"SpawnInfoButton"});
    t->summonPopup =
        Popup(root, "SummonPopup", "Summon an element",
              "You earned mana. Press the mana button (M) and pick an element: its boss walks the "
              "path, and killing it gives you the element. Gain one to finish this level.",
              {"ManaButton"}, "OpenElementDisplay");
    // The build buttons are opened for the pointers to mark and closed again once the pop-up is
    // dismissed.
    t->buildElementPopup =
        Popup(root, "BuildElementPopup", "Your element",
              "You own an element: its tower is marked below. It deals double damage to creeps of "
              "the element it beats; the help pages (H) show the cycle.",
              {"@elements"}, "OpenBuildButtons", "HideBuildButtons");
    t->combinePopup =
        Popup(root, "CombinePopup", "Combine towers",
              "Your element towers are marked. Build one, select it and press the other element's "
              "button in its panel (Shift+1-6) to combine them into a dual tower.",
              {"@elements"}, "OpenBuildButtons", "HideBuildButtons");
    t->gainManaPopup =
        Popup(root, "GainManaPopup", "More mana",
              "You earned mana again. Press the mana button (M) for a second element: two elements "
              "let you combine towers into stronger dual towers.",
              {"ManaButton"});
}

void UICampaignTutorial::Awake() {
    RegisterInstance();
    thisObj = gameObject();
    // The reference time for OnGainElement, which ignores elements gained in the first second.
    loadedAt_ = engine::Time::time;
}

void UICampaignTutorial::OnDestroy() {
    UnregisterInstance();
}

void UICampaignTutorial::OnEnable() {
    // The handlers capture this, so the tokens are kept for OnDisable to end both subscriptions.
    clearedToken_ = Zorvat::SpawnManager::onWaveClearedE.Subscribe([this] { OnWaveCleared(); });
    elementToken_ = Zorvat::ZorLogic::onGainElementE.Subscribe([this](int e) { OnGainElement(e); });
}

void UICampaignTutorial::OnDisable() {
    Zorvat::SpawnManager::onWaveClearedE.Unsubscribe(clearedToken_);
    Zorvat::ZorLogic::onGainElementE.Unsubscribe(elementToken_);
}

void UICampaignTutorial::Start() {
    campaignID = GameControl::GetCampaignID();
    // Levels 1 and 2 open with a pop-up after a quarter second of game time; level 3 waits for its
    // events.
    if (campaignID == 1) StartRoutine(ShowLater(startSpawnPopup, 0.25f));
    if (campaignID == 2) StartRoutine(ShowLater(buildElementPopup, 0.25f));
}

engine::Routine UICampaignTutorial::ShowLater(engine::Ref<UICampaignTutorialPopup> popup,
                                              float delay) {
    co_await engine::Seconds(delay);
    // The pop-up can be gone by the time the delay ends.
    if (popup) popup->Show();
}

void UICampaignTutorial::OnWaveCleared() {
    const int idx = Zorvat::SpawnManager::GetCurrentWaveID();
    // Equality makes this a single moment: clearing a wave with any other ID does nothing here.
    if (campaignID == 1 && idx == 4) {
        // The mana button has to be visible first, since the pop-up points at it.
        UIZorSummon::ShowManaButton();
        if (summonPopup) summonPopup->Show();
    }
    if (campaignID == 3 && idx == 14 && gainManaPopup) gainManaPopup->Show();
}

void UICampaignTutorial::OnGainElement(int) {
    // Not the element a level hands out as it loads.
    if (engine::Time::time - loadedAt_ < 1.0) return;
    // An element gained 0.4 s after loading has already been ignored above; one gained at 90 s
    // wins level 1, or brings up the combining hint in level 3.
    if (campaignID == 1) GameControl::GameWon();
    if (campaignID == 3 && combinePopup) combinePopup->Show();
}

UICampaignTutorialPopup* UICampaignTutorial::OpenPopup() {
    if (!instance) return nullptr;
    // The first open pop-up in this order is returned; empty references are skipped.
    for (auto* r :
         {&instance->startSpawnPopup, &instance->waveInfoPopup, &instance->summonPopup,
          &instance->buildElementPopup, &instance->combinePopup, &instance->gainManaPopup})
        if (UICampaignTutorialPopup* p = r->Get(); p && p->IsOpen()) return p;
    return nullptr;
}

bool UICampaignTutorial::TakeKeys() {
    if (!instance) return false;
    // Later callers in the same frame still get true after the pop-up has closed, so the Space
    // that closes it does not also call the next wave. The initial value is the largest 64-bit
    // number, which no real frame count reaches.
    if (instance->keysTakenFrame_ == engine::Time::frameCount) return true;
    UICampaignTutorialPopup* open = OpenPopup();
    if (!open) return false;
    // The frame is claimed whichever key is down, even if the pop-up stays open.
    instance->keysTakenFrame_ = engine::Time::frameCount;
    using engine::Input;
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) ||
        Input::GetKeyDown(SDLK_SPACE) || Input::GetBackKeyDown())
        open->Hide();
    return true;
}

void UICampaignTutorial::CallMethod(const std::string& name) {
    // These two are passed on to the other tutorial's handler; a name that matches no branch is
    // ignored.
    if (name == "OpenBuildButtons" || name == "HideBuildButtons") {
        UITutorialControl::CallMethod(name);
    } else if (name == "OpenElementDisplay") {
        UIZorSummon::ShowElementButtons();
    } else if (name == "HideElementDisplay") {
        UIZorSummon::HideElementButtons();
    }
    // "OpenUpgradeButtons" does nothing.
}

}  // namespace ZORVAT_UI
