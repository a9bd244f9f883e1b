/*
 * Runs the ring of actions around the selected tower. Show binds the ring to a tower, UpdateButton
 * decides from the current selection which actions are offered, and LateUpdate keeps the ring over
 * the tower until it goes away. OnButton works in two taps: the first highlights the button and
 * previews price and result in the tower info, the second on the same button submits a command for
 * the selected towers. Button indexes tie these steps together, so the order of creation,
 * kUpgrade, kSell and the element mapping must agree.
 */
#include "game/ui/match/UITowerButton.h"

#include <algorithm>
#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/build/TowerActions.h"
#include "game/catalogue/TowerUtility.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/types/BaseElement.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UITowerIconControl.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UITowerInfo.h"

namespace ZORVAT_UI {

using Assets::TowerDefinitions::_TowerType;
using engine::ui::RectOf;
using Zorvat::SelectionControl;
using Zorvat::TowerActions;
using Zorvat::UnitTower;
using Zorvat::ZorLogic;

namespace {
// Indexed by damage type, 1 to 6; the blank at 0 keeps the index free of an offset.
constexpr std::array<const char*, 7> kElementNames = {"",      "Water", "Fire",    "Nature",
                                                      "Earth", "Light", "Darkness"};

bool IsBasic(const UnitTower& t) {
    return t.type == _TowerType::Arrow || t.type == _TowerType::Cannon;
}

// Takes a copy and strips spaces at the end only, so names join cleanly into the refusal
// sentences.
std::string Trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Gives 0 when the catalogue has no entry for the type.
int TowerNumber(_TowerType type) {
    auto e = Assets::TowerDefinitions::TowerUtility::GetTowerByType(type);
    return e ? e->Number() : 0;
}
}  // namespace

UITowerButton* UITowerButton::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("TowerButtons", canvas);
    RectOf(root)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
    auto* p = root->AddComponent<UITowerButton>();
    engine::GameObject* ring = engine::ui::CreateWidget("Buttons", root);
    RectOf(ring)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f});
    p->buttonsRootT = &ring->transform();
    // A button's index is its place in the order of these calls: upgrade lands on 0, the combine
    // buttons on 1 to 6 and sell on 7, as kUpgrade and kSell expect.
    auto add = [&](const char* name, engine::ui::SpritePtr icon, const std::string& tip) {
        engine::GameObject* g = UIStyle::Button(name, ring, {52.f, 52.f}, "", std::move(icon), tip);
        p->buttonList.push_back(UIButton(g));
    };
    add("UpgradeButton", UIIconArt::Symbol("upgrade"), "Upgrade (U)");
    // Damage types in button order, matching ElementOfButton. For k = 0 the type is 5, giving the
    // icon with index 4 and the tip "Combine with Light (Shift+1)".
    const std::array<int, 6> elements = {5, 6, 1, 2, 3, 4};
    for (int k = 0; k < 6; ++k)
        add(("CombineButton" + std::to_string(k + 1)).c_str(), UIIconArt::Element(elements[k] - 1),
            std::string("Combine with ") + kElementNames[elements[k]] + " (Shift+" +
                std::to_string(k + 1) + ")");
    add("SellButton", UIIconArt::Symbol("sell"), "Sell (S)");

    // The price stands in the ring's open gap below the tower, clear of the tower and buttons.
    engine::GameObject* cost =
        UIStyle::Panel("Cost", root, {0.5f, 0.5f}, {0.f, 118.f}, {96.f, 28.f});
    engine::GameObject* coin = engine::ui::CreateWidget("Image", cost);
    RectOf(coin)->SetAnchor({0.f, 0.5f}, {6.f, 0.f}, {20.f, 20.f});
    coin->AddComponent<engine::ui::Image>()->sprite = UIIconArt::Symbol("gold");
    UIStyle::Label("Text", cost, {30.f, 0.f}, {62.f, 28.f}, "", 18.f, UIStyle::kAccent);
    p->uiObjCost = UIObject(cost);

    // Parented to the ring like the buttons, so Select can copy a button's position unchanged. The
    // fill is transparent and raycasts are off, so the frame does not take the second tap from the
    // button it surrounds.
    engine::GameObject* hl =
        engine::ui::CreatePanel("SelectHighlight", ring, engine::Color{0, 0, 0, 0}, 9.f);
    hl->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
    hl->GetComponent<engine::ui::Image>()->raycastTarget = false;
    p->selectHightlight = RectOf(hl);
    return p;
}

void UITowerButton::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UITowerButton::OnDestroy() {
    UnregisterInstance();
}

void UITowerButton::Start() {
    for (size_t i = 0; i < buttonList.size(); ++i) {
        buttonList[i].Init();
        // Copied into the lambda by value, because the loop counter is gone when the click
        // arrives.
        const int id = static_cast<int>(i);
        buttonList[i].OnClick([this, id] { OnButton(id); });
    }
    const std::vector<glm::vec2> pos = UIBuildButton::GetPieMenuPos(
        static_cast<int>(buttonList.size()), glm::vec2(0.f), 90.f, 35.f, 0.f, false);
    for (size_t i = 0; i < buttonList.size(); ++i) {
        auto* rt = buttonList[i].rectT;
        // Anchors and pivot go to the centre first, so the computed positions are offsets from the
        // middle of the ring to the middle of the button.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->anchoredPosition = pos[i];
    }
    ClearSelection();
    // Show may already have bound a tower before Start runs; the panel must then stay on.
    if (!tower_) thisObj->SetActive(false);
}

// The frame is moved far off screen and left active. The index -1 matches no button, so the next
// tap is a preview again.
void UITowerButton::ClearSelection() {
    currentButtonID = -1;
    selectHightlight->anchorMin = selectHightlight->anchorMax = glm::vec2(0.f);
    selectHightlight->anchoredPosition = {0.f, -9999999.f};
}

// Expects a valid index; OnButton checks it beforehand. The frame is 8 larger than the button, so
// a 52 wide button gets a 60 wide frame with 4 to spare on each side.
void UITowerButton::Select(int i) {
    currentButtonID = i;
    const auto* b = buttonList[static_cast<size_t>(i)].rectT;
    selectHightlight->anchorMin = selectHightlight->anchorMax = selectHightlight->pivot =
        glm::vec2(0.5f);
    selectHightlight->anchoredPosition = b->anchoredPosition;
    selectHightlight->sizeDelta = b->sizeDelta + glm::vec2(8.f);
}

// The ring follows its tower on screen (the camera pans and zooms).
void UITowerButton::LateUpdate() {
    // Empty when no tower is bound or the bound one is gone. The ring then closes itself, so it
    // cannot stay behind at the old place.
    UnitTower* t = tower_.Get();
    if (!t || !engine::Camera::main) {
        if (thisObj->activeSelf()) Hide();
        return;
    }
    // WorldToScreen gives screen pixels; the scale factor turns them into canvas units, in which
    // anchoredPosition is measured.
    const glm::vec2 s = engine::Camera::main->WorldToScreen(t->transform()->position());
    rectT->anchoredPosition = s * UIMainControl::GetScaleFactor();
    if (uiObjCost.rootObj->activeSelf()) ColourPrice();  // gold comes and goes while shown
}

// A price the gold does not reach is red; a sale earns and is never short.
void UITowerButton::ColourPrice() {
    // The comparison is strict, so a price of 100 with exactly 100 gold is still affordable and
    // keeps the accent colour.
    uiObjCost.label->color = priceToPay_ > Tessik::ResourceManager::GetResourceValue(0)
                                 ? UIStyle::kBad
                                 : UIStyle::kAccent;
}

// The tower must already be the selected one, because UpdateButton reads the selection and not
// this argument. The old preview is dropped before the construction test, so it is cleared even
// when that test ends the call.
void UITowerButton::Show(UnitTower* tower) {
    if (!instance || !tower) return;
    UITowerButton& p = *instance;
    p.ClearSelection();
    if (tower->IsInConstruction()) return;
    p.tower_ = engine::Ref<UnitTower>(tower);
    // UpdateButton goes on to set the upgrade and combine buttons but does not touch sell, which
    // is switched on here.
    for (UIButton& b : p.buttonList) b.SetActive(true);
    p.UpdateButton();
    p.uiObjCost.rootObj->SetActive(false);
    p.canvasGroup->alpha = 1.f;
    p.thisObj->SetActive(true);
    // Places the ring at once, so it does not first appear where the previous tower stood.
    p.LateUpdate();
}

void UITowerButton::Hide() {
    if (!instance) return;
    instance->ClearSelection();
    instance->tower_ = engine::Ref<UnitTower>();
    instance->canvasGroup->alpha = 0.f;
    instance->thisObj->SetActive(false);
}

// The order of the tests decides which reason the player reads: clone, then no elements, then no
// next level, and element levels last. An empty result means the upgrade is open, and UpdateButton
// uses it as that flag.
std::string UITowerButton::UpgradeRefusal(const UnitTower& t) {
    if (t.isClone) return "A clone cannot be upgraded";
    if (t.zorList.empty())
        return "Upgrade " + Trimmed(t.unitName) + " by combining it with an element";
    if (!t.nextLevelTower) return Trimmed(t.unitName) + " is at its top level";
    if (ZorLogic::IsUpgradable(t.level, t.zorList)) return "";
    // Each element must stand above the tower's level (or at the top).
    std::string need;
    for (int number : t.zorList) {
        // The list counts elements from 1, the progress lookup from 0. A level 1 tower whose
        // element stands at 1 needs level 2. A level 3 tower with its element at 2 asks for min(4,
        // 3) = 3, so the text does not name a level above the top.
        const int have = ZorLogic::GetPlayerElementProgress(number - 1);
        if (have <= t.level && have < 3)
            need += (need.empty() ? "" : " and ") +
                    std::string(Zorvat::BaseElementName(number - 1)) + " level " +
                    std::to_string(std::min(t.level + 1, 3));
    }
    return need.empty() ? "This tower cannot be upgraded now" : "Upgrading needs " + need;
}

// Rebuilds the offers from the first selected tower and leaves them alone when nothing is
// selected. The combine buttons are all switched off first and only the elements the game logic
// offers come back on.
void UITowerButton::UpdateButton() {
    UnitTower* s = SelectionControl::GetSelectedTower();
    if (!s) return;
    // An upgrade that waits for an element level is drawn disabled and its tooltip says why;
    // a basic tower's way up is combining, and a clone has none.
    const bool upgradable = ZorLogic::IsUpgradable(s->level, s->zorList);
    UIButton& up = buttonList[kUpgrade];
    up.SetActive(!s->isClone && s->nextLevelTower && (upgradable || !s->zorList.empty()));
    const std::string why = upgradable ? "" : UpgradeRefusal(*s);
    up.SetTappable(why.empty());
    up.button->tooltip = why.empty() ? "Upgrade (U)" : "Upgrade: " + why;
    for (int i = 1; i <= 6; ++i) buttonList[static_cast<size_t>(i)].SetActive(false);
    const size_t n = s->zorList.size();
    // Combining is for level 1 towers with room for another element: none so far and not upgraded
    // with an element, or one or two. A tower with three elements gets no combine buttons.
    const bool combinable =
        !s->isClone && s->level == 1 && ((n == 0 && !s->upgradedWithElement) || n == 1 || n == 2);
    if (Zorvat::ZorMode::allowCombineTower && combinable) {
        for (int e : ZorLogic::GetElementOption(s->zorList)) {
            // The inverse of ElementOfButton: 5 goes to button 1, 6 to button 2, and 1 to 4 go to
            // buttons 3 to 6. Changing one mapping without the other would preview a different
            // element from the one drawn.
            const int button = e == 5 ? 1 : e == 6 ? 2 : e + 2;
            UIButton& b = buttonList[static_cast<size_t>(button)];
            if (IsBasic(*s) || n == 0) {
                b.imgIcon->sprite = UITowerIconControl::GetElementIcon(e - 1);
            } else {
                // Works on a copy so the tower's own list stays unchanged. With elements {1} and e
                // = 2 the list {1, 2} picks the resulting tower, whose icon stands on the button.
                std::vector<int> combined = s->zorList;
                combined.push_back(e);
                const _TowerType type = ZorLogic::GetTowerType(combined);
                b.imgIcon->sprite = UITowerIconControl::GetTowerIcon(TowerNumber(type));
                if (UnitTower* tpl = Tessik::BuildManager::GetTowerTemplateOfType(type))
                    b.button->tooltip = tpl->unitName + ": combine with " + kElementNames[e] +
                                        " (Shift+" + std::to_string(button) + ")";
            }
            b.SetActive(true);
        }
    }
    Tessik::GameControl::SetTypes(s->type);
}

void UITowerButton::OnButton(int i) {
    if (i < 0 || i >= static_cast<int>(buttonList.size())) return;
    UIButton& b = buttonList[static_cast<size_t>(i)];
    // Hotkeys call this method directly, so hidden and disabled buttons must be turned away here
    // as well.
    if (!b.rootObj->activeSelf() || !b.IsTappable()) return;
    UnitTower* s = SelectionControl::GetSelectedTower();
    if (!s) return;
    const int count = SelectionControl::GetSelectedTowerCount();
    // A tap on another button moves the preview there and returns; only a repeated tap gets past
    // this block.
    if (currentButtonID != i) {
        Select(i);
        int cost = 0;
        if (i == kUpgrade) {
            // The first selected tower's cost stands for the whole selection: 50 with three towers
            // selected shows 150.
            cost = s->GetUpgradeCost().front() * count;
            UITowerInfo::ShowUpgrade(s->nextLevelTower.Get());
        } else if (i == kSell) {
            cost = s->GetSellValue().front() * count;
            UITowerInfo::UpdateDisplay();
        } else {
            cost = s->GetCombineCost().front() * count;
            const int e = ElementOfButton(i);
            if (IsBasic(*s)) {
                UITowerInfo::ShowCompositeUpgrade(s, e);
            } else {
                // The result of combining is another tower type, so its template is what the info
                // panel compares. ShowUpgrade ignores a null template.
                std::vector<int> combined = s->zorList;
                combined.push_back(e);
                UITowerInfo::ShowUpgrade(
                    Tessik::BuildManager::GetTowerTemplateOfType(ZorLogic::GetTowerType(combined)));
            }
        }
        uiObjCost.label->text = std::to_string(cost);
        // A price the gold does not reach is red; a sale earns and is never short.
        priceToPay_ = i == kSell ? 0 : cost;
        ColourPrice();
        uiObjCost.rootObj->SetActive(true);
        return;
    }
    // Cleared before the command goes out, so a further tap starts with a preview and does not
    // send the action twice.
    ClearSelection();
    // The action is a command on the selected towers, applied at the start of the next frame.
    engine::Command c = Zorvat::MatchCommands::OnTowers(SelectionControl::GetSelectedTowerList(),
                                                        i == kSell      ? "sell"
                                                        : i == kUpgrade ? "upgrade"
                                                                        : "combine");
    // Commands name elements by _BaseElement; the buttons by damage type.
    if (i != kSell && i != kUpgrade) c.args["element"] = ElementOfButton(i) - 1;
    // Captured by value because the answer comes back after this call has returned.
    const bool sell = i == kSell;
    Zorvat::MatchCommands::Submit(std::move(c), [sell](const nlohmann::json& answer) {
        // A missing reason reads as empty, and empty means success. After a sale the selection is
        // cleared; after an upgrade or combination the selected tower is looked up afresh, because
        // a pointer kept from the tap could be out of date.
        const std::string result = answer.value("reason", "");
        if (result.empty() && sell) UIMainControl::ClearSelectedTower(true);
        if (result.empty() && !sell)
            UIMainControl::ShowUpgradedTowerInfo(SelectionControl::GetSelectedTower());
        // "Insufficient Resource" reaches the player through the controller's message already.
        if (!result.empty() && result != TowerActions::kInsufficient)
            UIGameMessage::DisplayMessage(result);
    });
}

}  // namespace ZORVAT_UI
