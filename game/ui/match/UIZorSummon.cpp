/*
 * Runs the mana button and the row of six element buttons that it opens and closes. A first tap on
 * an element only marks it; a second tap on the same one submits the summon command. Mana and
 * element events, subscribed while the panel is enabled, trigger the messages and redraw the
 * counters, levels and glow. showSummonButton says whether the row is open and currentButtonID
 * which button is marked, with -1 for none. Both the events and the command's callback end in the
 * same refresh methods, which read their values afresh from GameControl and ZorLogic.
 */
#include "game/ui/match/UIZorSummon.h"

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"
#include "game/waves/ZorBossManager.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Tessik::GameControl;
using Zorvat::ZorLogic;

namespace {
// Zero-based element order, shared by buttonList, the hotkey numbers and the index passed to
// ZorLogic and the summon command.
constexpr std::array<const char*, 6> kElementNames = {"Water", "Fire",  "Nature",
                                                      "Earth", "Light", "Darkness"};
std::string ElementName(int e) {
    return e >= 0 && e < 6 ? kElementNames[static_cast<size_t>(e)] : "";
}

engine::GameObject* BuildElementButton(engine::GameObject* parent) {
    engine::GameObject* g =
        UIStyle::Button("ZorButton", parent, {54.f, 54.f}, "", nullptr, "", false);
    auto* t = engine::ui::Find(g, "Text")->GetComponent<engine::ui::Text>();
    RectOf(t->gameObject())->SetAnchor({1.f, 1.f}, {-1.f, 1.f}, {22.f, 20.f});
    t->fontSize = 15.f;
    return g;
}
}  // namespace

UIZorSummon* UIZorSummon::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("ZorSummon", canvas);
    RectOf(root)->SetAnchor({1.f, 0.f}, {-10.f, 80.f}, {360.f, 120.f});
    auto* p = root->AddComponent<UIZorSummon>();
    engine::GameObject* mana = UIStyle::Button("ManaButton", root, {150.f, 46.f}, "0",
                                               UIIconArt::Symbol("mana"), "Summon an element (M)");
    RectOf(mana)->SetAnchor({1.f, 0.f}, {0.f, 0.f}, {150.f, 46.f});
    engine::GameObject* glow =
        engine::ui::CreatePanel("Glow", mana, engine::Color{120, 160, 255, 90}, 9.f);
    // Negative margins make the glow reach 4 units beyond the button on each side. It takes no
    // raycasts, so taps on it still reach the mana button.
    RectOf(glow)->Stretch({-4.f, -4.f}, {-4.f, -4.f});
    glow->GetComponent<engine::ui::Image>()->raycastTarget = false;
    p->mainButtonGlow = glow->GetComponent<engine::ui::Image>();
    p->mainButton = UIButton(mana);
    p->lbMana = p->mainButton.label;
    p->lbMana->fontSize = 22.f;

    p->buttonsObj = engine::ui::CreateWidget("ElementRow", root);
    RectOf(p->buttonsObj)->SetAnchor({1.f, 0.f}, {0.f, 56.f}, {360.f, 58.f});
    auto* lay = p->buttonsObj->AddComponent<engine::ui::LayoutGroup>();
    lay->spacing = 6.f;
    // This group fades the element row alone, so the mana button stays visible while the row opens
    // and closes.
    p->canvasButton = p->buttonsObj->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* first = BuildElementButton(p->buttonsObj);
    first->AddComponent<UICloneRecipe>()->build = [](engine::GameObject* parent) {
        return BuildElementButton(parent);
    };
    p->buttonList.push_back(UIButton(first));
    // The marker is a child of the panel root, not of the row, so the row's layout does not give
    // it a slot among the buttons. In return it has to be placed by LateUpdate and hidden
    // separately.
    engine::GameObject* hl =
        engine::ui::CreatePanel("SelectHighlight", root, engine::Color{0, 0, 0, 0}, 8.f);
    hl->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
    hl->GetComponent<engine::ui::Image>()->raycastTarget = false;
    RectOf(hl)->sizeDelta = {60.f, 60.f};
    p->selectHightlight = RectOf(hl);
    // Built at creation, as the scene's buttons would be.
    for (int i = 1; i < 6; ++i)
        p->buttonList.push_back(UIButton::Clone(first, "ZorButton" + std::to_string(i + 1)));
    // This loop needs all six buttons in the list, so it follows the cloning. The index is
    // captured by value, which gives each handler its own element number after the loop variable
    // has moved on.
    for (int i = 0; i < 6; ++i) {
        p->buttonList[static_cast<size_t>(i)].Init();
        p->buttonList[static_cast<size_t>(i)].OnClick([p, i] { p->OnElementButton(i); });
    }
    p->mainButton.OnClick([] { OnManaButton(); });
    return p;
}

void UIZorSummon::Awake() {
    RegisterInstance();
    SetupPanel();
    // The panel root stays opaque, as the mana button is meant to be seen all the time; showing
    // and hiding the row goes through canvasButton.
    canvasGroup->alpha = 1.f;
}

void UIZorSummon::OnDestroy() {
    UnregisterInstance();
}

void UIZorSummon::OnEnable() {
    // The tokens are kept because OnDisable needs them to unsubscribe. The handlers capture this,
    // so a subscription that outlived the panel would call into a destroyed object.
    manaToken_ = GameControl::onManaE.Subscribe([this](int gain) { OnMana(gain); });
    elementToken_ = ZorLogic::onGainElementE.Subscribe([this](int e) { OnGainElement(e); });
}

void UIZorSummon::OnDisable() {
    GameControl::onManaE.Unsubscribe(manaToken_);
    ZorLogic::onGainElementE.Unsubscribe(elementToken_);
}

void UIZorSummon::Start() {
    for (int i = 0; i < 6; ++i) {
        UIButton& b = buttonList[static_cast<size_t>(i)];
        b.imgIcon->sprite = UIMainControl::GetZorIcon(i);
        b.imgIcon->gameObject()->SetActive(true);
        // The elements helper's keys F1..F6 follow the element order.
        b.button->tooltip = "Summon " + ElementName(i) + " (F" + std::to_string(i + 1) + ")";
    }
    // The row is transparent from here on, so it does not show during the two frames before
    // StartRoutineBody switches it off.
    canvasButton->alpha = 0.f;
    // The row reads Light, Darkness, Water, Fire, Nature, Earth.
    RectOf(buttonList[4].rootObj)->layoutOrder = -2;
    // Only the placement changes. buttonList keeps its order, so index 4 is still Light and index
    // 5 still Darkness for handlers and tooltips.
    RectOf(buttonList[5].rootObj)->layoutOrder = -1;
    MoveHighlight(-1);
    StartRoutine(StartRoutineBody());
}

engine::Routine UIZorSummon::StartRoutineBody() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (!showSummonButton) buttonsObj->SetActive(false);  // unless opened meanwhile
    // A gain of 0 announces nothing and just fills in the mana count and the glow.
    OnMana(0);
}

void UIZorSummon::MoveHighlight(int i) {
    currentButtonID = i;
    // A negative index means no selection. The marker is moved far off the panel as well as
    // switched off, so no old position remains when it is next shown.
    if (i < 0) {
        selectHightlight->anchorMin = selectHightlight->anchorMax = glm::vec2(0.f);
        selectHightlight->anchoredPosition = {0.f, -9999999.f};
        selectHightlight->gameObject()->SetActive(false);
        return;
    }
    selectHightlight->gameObject()->SetActive(true);
    // Called directly so that the marker sits on its button at once and not only after the next
    // regular LateUpdate.
    LateUpdate();
}

// The marker sits on the selected button wherever the row has placed it.
void UIZorSummon::LateUpdate() {
    if (currentButtonID < 0 || !selectHightlight->gameObject()->activeSelf()) return;
    const auto* b = RectOf(buttonList[static_cast<size_t>(currentButtonID)].rootObj);
    selectHightlight->anchorMin = selectHightlight->anchorMax = selectHightlight->pivot =
        glm::vec2(0.f);
    // The button's corner is made relative to the panel, since the marker is the panel's child,
    // then moved out by 3 units. A button at (500, 140) in a panel at (400, 80) puts the marker at
    // (97, 57), and a 54-unit button gets a 60-unit frame.
    selectHightlight->anchoredPosition = b->worldRect.min - rectT->worldRect.min - glm::vec2(3.f);
    selectHightlight->sizeDelta = b->worldRect.size + glm::vec2(6.f);
}

void UIZorSummon::UpdateGlow() {
    mainButtonGlow->gameObject()->SetActive(!Zorvat::ZorMode::InDevMode() &&
                                            GameControl::GetTotalMana() > 0);
}

void UIZorSummon::OnMana(int gain) {
    // Only a real gain in a started match is announced, so refreshes with 0 and mana given
    // beforehand stay silent.
    if (gain > 0 && GameControl::IsGameStarted())
        // Through the match's message channel, so the display and every listener see it.
        GameControl::DisplayMessage("You have received " + std::to_string(gain) + " Mana!");
    lbMana->text = std::to_string(GameControl::GetTotalMana());
    UpdateGlow();
    // A closed row is left alone here, because _OnManaButton refreshes it whenever it opens.
    if (showSummonButton) UpdateElementButtons();
}

void UIZorSummon::UpdateElementButtons() {
    // Either kind of mana is enough to keep the buttons usable; they are blocked only when both
    // are used up.
    const bool noMana = GameControl::GetMana() <= 0 && GameControl::GetStartMana() <= 0;
    for (int i = 0; i < 6; ++i) {
        UIButton& b = buttonList[static_cast<size_t>(i)];
        const int level = ZorLogic::GetPlayerElementProgress(i);
        // Levels 0 to 2 can still be raised. At level 3 the button stays visible with its number
        // but no longer accepts taps.
        b.SetTappable(!(level > 2 || noMana));
        b.rootObj->SetActive(true);
        b.label->text = std::to_string(level);
    }
    lbMana->text = std::to_string(GameControl::GetTotalMana());
    UpdateGlow();
}

void UIZorSummon::OnGainElement(int element) {
    // The level is read when the event arrives, so ZorLogic must have stored the new level before
    // raising it, or the message would name the old one.
    GameControl::DisplayMessage("You have acquired Level " +
                                std::to_string(ZorLogic::GetPlayerElementProgress(element)) + " " +
                                ElementName(element) + " Element!");
    for (int i = 0; i < 6; ++i)
        buttonList[static_cast<size_t>(i)].label->text =
            std::to_string(ZorLogic::GetPlayerElementProgress(i));
    UpdateElementButtons();
}

void UIZorSummon::OnManaButton() {
    if (instance) instance->_OnManaButton();
}

void UIZorSummon::_OnManaButton() {
    if (showSummonButton) {
        mainButton.SetHighlight(false);
        // Raycasts are cut at once, so the row cannot take a tap while it is still fading out.
        canvasButton->blocksRaycasts = false;
        MoveHighlight(-1);  // the marker is not in the row: it would stay behind on the map
        UIMainControl::FadeOut(canvasButton, 0.2f, buttonsObj);
    } else {
        mainButton.SetHighlight(true);
        canvasButton->blocksRaycasts = true;
        // Clears any earlier selection, so a freshly opened row needs two taps again before it
        // summons.
        MoveHighlight(-1);
        for (UIButton& b : buttonList) b.rootObj->SetActive(true);
        UpdateElementButtons();
        UIMainControl::FadeIn(canvasButton, 0.2f, buttonsObj);
    }
    showSummonButton = !showSummonButton;
}

void UIZorSummon::ShowElementButtons() {
    // The check makes this safe to repeat: _OnManaButton is a toggle, and calling it on an open
    // row would close it.
    if (instance && !instance->showSummonButton) instance->_OnManaButton();
}

void UIZorSummon::HideElementButtons() {
    if (instance && instance->showSummonButton) instance->_OnManaButton();
}

void UIZorSummon::ShowManaButton() {
    if (instance) instance->mainButton.SetActive(true);
}

bool UIZorSummon::IsOn() {
    return instance && instance->showSummonButton;
}

void UIZorSummon::OnGainElementButton() {
    GameControl::DisplayMessage("All elements has gain 1 level");
    // Goes straight to ZorLogic for each element in turn, with no mana check here and no match
    // command.
    for (int i = 0; i < 6; ++i) ZorLogic::GainElement(i);
}

void UIZorSummon::OnElementButton(int i) {
    if (Zorvat::ZorMode::InDevMode() || i < 0 || i > 5) return;
    if (!buttonList[static_cast<size_t>(i)].IsTappable()) return;
    // Selecting and confirming are separate taps. Tapping 2 and then 4 only moves the marker to 4;
    // tapping 4 again summons it.
    if (currentButtonID != i) {
        MoveHighlight(i);
        return;
    }
    // The selection is cleared before the command goes out, so a third tap starts a new selection
    // and does not summon again.
    MoveHighlight(-1);
    SummonElement(i);
}

void UIZorSummon::SummonElement(int element) {
    // A free start pick unlocks at once, else the summon request: the command does either.
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Summon(element),
                                  [](const nlohmann::json&) {
                                      // The callback looks the panel up again through the static
                                      // instance, which may be gone by the time the command has
                                      // been handled.
                                      if (!instance) return;
                                      instance->OnMana(0);
                                      instance->UpdateElementButtons();
                                  });
}

}  // namespace ZORVAT_UI
