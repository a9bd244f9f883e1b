/*
 * Runs the build panel as a two-tap state machine around currentButtonID, where -1 means nothing
 * is selected. Show resets the selection and refreshes which buttons are offered and usable; a tap
 * then selects a button and previews its tower, and a second tap on the same button submits a
 * build command. The command's answer arrives later and decides whether the panel stays open or
 * closes. LateUpdate keeps the marker on the selected button and closes the panel once no build
 * points are left. Button index, tower list index and hotkey order are the same number throughout.
 */
#include "game/ui/match/UIBuildButton.h"

#include <cmath>
#include <numbers>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/build/BuildManager.h"
#include "game/build/BuildRules.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/TowerUtility.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/types/BaseElement.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/art/UITowerIconControl.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UITowerInfo.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Tessik::BuildManager;
using Zorvat::SelectionControl;
using Zorvat::UnitTower;

namespace {
// The icons are kept by catalogue number, which is not the type's enum value.
int TowerNumber(Assets::TowerDefinitions::_TowerType type) {
    // A type without a catalogue entry gives 0.
    auto e = Assets::TowerDefinitions::TowerUtility::GetTowerByType(type);
    return e ? e->Number() : 0;
}

// What a locked button waits for, in the player's words.
std::string Missing(const UnitTower& tpl) {
    if (tpl.type == Assets::TowerDefinitions::_TowerType::Periodic)
        return "Needs every element at level 1: summon them with mana";
    // zorList counts elements from 1 while the progress and name lookups count from 0, hence the -
    // 1. Two elements still at level 0 are joined as "Needs A level 1 and B level 1"; when none is
    // short, the reason lies with the match.
    std::string names;
    for (int number : tpl.zorList)
        if (Zorvat::ZorLogic::GetPlayerElementProgress(number - 1) < 1)
            names += (names.empty() ? "" : " and ") +
                     std::string(Zorvat::BaseElementName(number - 1)) + " level 1";
    return names.empty() ? "Not available in this match"
                         : "Needs " + names + ": summon it with mana";
}

engine::GameObject* BuildTowerButton(engine::GameObject* parent) {
    // Both the first button and its clones come from here, so they share one layout. The lookups
    // below depend on the child names Image, TextAlt and Text.
    engine::GameObject* g =
        UIStyle::Button("BuildButton", parent, {68.f, 78.f}, "", nullptr, "", true);
    RectOf(engine::ui::Find(g, "Image"))->SetAnchor({0.5f, 0.f}, {0.f, 4.f}, {50.f, 50.f});
    RectOf(engine::ui::Find(g, "TextAlt"))->SetAnchor({0.f, 1.f}, {0.f, -2.f}, {68.f, 20.f});
    auto* key = engine::ui::Find(g, "Text")->GetComponent<engine::ui::Text>();
    RectOf(key->gameObject())->SetAnchor({0.f, 0.f}, {3.f, 2.f}, {16.f, 16.f});
    key->fontSize = 12.f;
    key->color = UIStyle::kDim;
    return g;
}
}  // namespace

UIBuildButton* UIBuildButton::Create(engine::GameObject* canvas) {
    // Nine buttons of 68 with a spacing of 6 take 74 each, and 16 covers the side margins: 682
    // wide in all.
    engine::GameObject* root =
        UIStyle::Panel("BuildPanel", canvas, {0.5f, 1.f}, {0.f, -10.f}, {9 * 74.f + 16.f, 122.f});
    auto* p = root->AddComponent<UIBuildButton>();
    p->row_ = engine::ui::CreateWidget("Row", root);
    // The 36 keeps the row below the cost line, which ends at 4 + 28 = 32; 122 - 36 - 6 leaves 80
    // for buttons 78 high.
    RectOf(p->row_)->Stretch({8.f, 36.f}, {8.f, 6.f});
    p->row_->AddComponent<engine::ui::LayoutGroup>()->spacing = 6.f;
    engine::GameObject* first = BuildTowerButton(p->row_);
    // Start clones this first button for each further tower; the recipe rebuilds the same widgets
    // under the new parent.
    first->AddComponent<UICloneRecipe>()->build = [](engine::GameObject* parent) {
        return BuildTowerButton(parent);
    };
    p->buttonList.push_back(UIButton(first));

    engine::GameObject* cost = engine::ui::CreateWidget("Cost", root);
    RectOf(cost)->SetAnchor({0.5f, 0.f}, {0.f, 4.f}, {300.f, 28.f});
    engine::GameObject* coin = engine::ui::CreateWidget("Image", cost);
    RectOf(coin)->SetAnchor({0.f, 0.5f}, {90.f, 0.f}, {22.f, 22.f});
    coin->AddComponent<engine::ui::Image>()->sprite = UIIconArt::Symbol("gold");
    engine::ui::Text* t =
        UIStyle::Label("Text", cost, {116.f, 0.f}, {180.f, 28.f}, "", 20.f, UIStyle::kAccent);
    (void)t;
    p->uiObjCost = UIObject(cost);

    engine::GameObject* hl =
        engine::ui::CreatePanel("SelectHighlight", root, engine::Color{0, 0, 0, 0}, 8.f);
    hl->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
    // The marker lies over the selected button, so it must let the second tap through.
    hl->GetComponent<engine::ui::Image>()->raycastTarget = false;
    p->selectHightlight = RectOf(hl);
    return p;
}

void UIBuildButton::Awake() {
    RegisterInstance();
    // isOn is static and starts out true, so each new panel has to reset it before Start reads it.
    isOn = false;
    SetupPanel();
}

void UIBuildButton::OnDestroy() {
    UnregisterInstance();
}

void UIBuildButton::Start() {
    const std::vector<UnitTower*> towers = BuildManager::GetTowerList();
    for (size_t i = 0; i < towers.size(); ++i) {
        // Only the first button exists at this point; the list grows until there is one per tower,
        // and later runs of the loop body reuse what is there.
        if (i >= buttonList.size())
            buttonList.push_back(
                UIButton::Clone(buttonList[0].rootObj, "BuildButton" + std::to_string(i + 1)));
        UIButton& b = buttonList[i];
        UnitTower* tpl = towers[i];
        // Painted when the panel first shows: it is closed when a match starts.
        b.imgIcon->sprite = nullptr;
        // The number is looked up now and captured by value, so the later paint does not need the
        // tower pointer.
        b.imgIcon->makeSprite = [number = TowerNumber(tpl->type)] {
            return UITowerIconControl::GetTowerIcon(number);
        };
        b.imgIcon->gameObject()->SetActive(true);
        b.SetHighlight(false);
        // Only the first nine towers have a number key, so later ones get no digit here or in the
        // tooltip.
        b.label->text = i < 9 ? std::to_string(i + 1) : "";
        b.labelAlt->text = tpl->unitName;
        b.button->tooltip =
            "Build " + tpl->unitName + (i < 9 ? " (" + std::to_string(i + 1) + ")" : "");
        const int id = static_cast<int>(i);
        b.OnClick([this, id] { OnTowerButton(id); });
    }
    ClearSelection();
    // If Show has already run, the panel must stay active.
    if (!isOn) thisObj->SetActive(false);
}

void UIBuildButton::ClearSelection() {
    currentButtonID = -1;
    // With both anchors at the corner, anchoredPosition counts from the panel's own corner, which
    // the offset computed in LateUpdate relies on. The marker is moved far out of view rather than
    // deactivated.
    selectHightlight->anchorMin = selectHightlight->anchorMax = glm::vec2(0.f);
    selectHightlight->anchoredPosition = {0.f, -9999999.f};
    UITowerInfo::Hide();
}

// The marker sits on the selected button wherever the row has placed it.
void UIBuildButton::LateUpdate() {
    // A build made elsewhere (a hotkey) leaves no build point: the panel has nothing to do.
    if (isOn && !heldOpen && SelectionControl::GetBuildPointCount() == 0) {
        Hide();
        return;
    }
    PreviewLockedUnderPointer();
    if (currentButtonID < 0) return;
    const auto* b = RectOf(buttonList[static_cast<size_t>(currentButtonID)].rootObj);
    selectHightlight->pivot = glm::vec2(0.f);
    // The marker stands out 3 on each side: a button 8 right of the panel's edge and 68 wide gets
    // a marker at 5 that is 74 wide.
    selectHightlight->anchoredPosition = b->worldRect.min - rectT->worldRect.min - glm::vec2(3.f);
    selectHightlight->sizeDelta = b->worldRect.size + glm::vec2(6.f);
}

// A locked button cannot be tapped; under the pointer it previews its tower's card, which
// names what the tower waits for. A selected button's preview keeps the card.
void UIBuildButton::PreviewLockedUnderPointer() {
    int under = -1;
    const std::vector<UnitTower*> towers = BuildManager::GetTowerList();
    // With a button selected, under stays -1, so a locked button cannot replace the selected
    // tower's card.
    if (isOn && currentButtonID < 0)
        for (size_t i = 0; i < buttonList.size() && i < towers.size(); ++i) {
            const UIButton& b = buttonList[i];
            if (b.rootObj->activeInHierarchy() && !b.IsTappable() && b.button->hovered())
                under = static_cast<int>(i);
        }
    // The card changes only when the pointer moves to another locked button or off them, not on
    // each frame.
    if (under == lockedPreview_) return;
    const bool wasShown = lockedPreview_ >= 0;
    lockedPreview_ = under;
    if (under < 0) {
        // Hide only a card this preview put up; if a button has been selected meanwhile, the card
        // now belongs to that selection.
        if (wasShown && currentButtonID < 0) UITowerInfo::Hide();
        return;
    }
    if (UnitTower* sample = BuildManager::GetSampleTower(under))
        UITowerInfo::ShowLocked(sample, Missing(*towers[static_cast<size_t>(under)]));
}

void UIBuildButton::UpdateBuildability() {
    // This only drops the index. The marker stays where it is, which is why Show calls
    // ClearSelection first.
    currentButtonID = -1;
    const std::vector<UnitTower*> towers = BuildManager::GetTowerList();
    for (size_t i = 0; i < buttonList.size() && i < towers.size(); ++i) {
        const bool usable = Zorvat::BuildRules::Usable(static_cast<int>(i));
        buttonList[i].SetTappable(usable);
        const std::string key = i < 9 ? " (" + std::to_string(i + 1) + ")" : "";
        // Trailing spaces are cut so that a locked tooltip reads "Name: Needs" and not "Name :
        // Needs".
        std::string name = towers[i]->unitName;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        buttonList[i].button->tooltip =
            usable ? "Build " + name + key : name + ": " + Missing(*towers[i]);
    }
}

void UIBuildButton::Show() {
    // Nothing opens without a panel in the scene or once the game is over.
    if (!instance || Tessik::GameControl::IsGameOver()) return;
    UIBuildButton& p = *instance;
    p.ClearSelection();
    // A campaign level may leave some buttons out.
    for (size_t i = 0; i < p.buttonList.size(); ++i)
        p.buttonList[i].SetActive(Zorvat::BuildRules::Offered(static_cast<int>(i)));
    p.UpdateBuildability();
    // The cost line appears only after a first tap has given it a price.
    p.uiObjCost.rootObj->SetActive(false);
    // Subscribers run after the buttons are refreshed but before isOn is set, so they still read
    // its previous value.
    if (onShowE.HasSubscribers()) onShowE.Raise();
    isOn = true;
    p.FadeIn(0.2f);
}

void UIBuildButton::Hide() {
    if (!instance || !isOn) return;
    instance->ClearSelection();
    BuildManager::ClearSampleTower();
    // Cleared at once rather than after the fade, so LateUpdate does not call Hide again while the
    // panel fades out.
    isOn = false;
    instance->FadeOut(0.2f);
}

void UIBuildButton::OnTowerButton(int i) {
    if (i < 0 || i >= static_cast<int>(buttonList.size())) return;
    UIButton& b = buttonList[static_cast<size_t>(i)];
    // A hotkey reaches this method without going through the button widget, so locked and left-out
    // buttons are refused here.
    if (!b.IsTappable() || !b.rootObj->activeSelf()) return;
    // First tap, or a switch from another button: select and preview only, then return.
    if (currentButtonID != i) {
        currentButtonID = i;
        // Run at once to place the marker and drop any locked preview before the new card is
        // shown.
        LateUpdate();
        UnitTower* sample = BuildManager::GetSampleTower(i);
        if (sample) {
            // The price is for all picked points together: a tower costing 50 on 3 points shows
            // 150.
            const int cost = sample->GetCost().front() * SelectionControl::GetBuildPointCount();
            uiObjCost.label->text = std::to_string(cost);
            // A price the gold does not reach is shown red.
            uiObjCost.label->color = cost > Tessik::ResourceManager::GetResourceValue(0)
                                         ? UIStyle::kBad
                                         : UIStyle::kAccent;
            uiObjCost.rootObj->SetActive(true);
            UITowerInfo::Show(sample);
        }
        BuildManager::ShowSampleTower(i, SelectionControl::GetBuildPointList());
        // The previews show their range.
        std::vector<UnitTower*> shown;
        // The list can hold empty references and inactive previews; only those now showing get a
        // range.
        if (auto* list = BuildManager::instance ? BuildManager::instance->SampleList(i) : nullptr)
            for (auto& r : *list)
                if (r && r->gameObject()->activeInHierarchy()) shown.push_back(r.Get());
        Zorvat::IndicatorManager::SetRangeIndicator(shown);
        return;
    }
    // Second tap: the preview and selection go before the command is sent, so another tap would
    // start with a preview again.
    BuildManager::ClearSampleTower();
    ClearSelection();
    Zorvat::IndicatorManager::ClearRangeIndicator();
    // The build is a command, applied at the start of the next frame; its answer decides
    // whether the panel says why or closes.
    std::vector<std::pair<float, float>> points;
    // Points travel as x and z only; the height is dropped.
    for (const glm::vec3& p : SelectionControl::GetBuildPointList()) points.emplace_back(p.x, p.z);
    // Without a sample the price is 0, which suppresses the "Need ... gold" message below.
    const int price =
        BuildManager::GetSampleTower(i) ? BuildManager::GetSampleTower(i)->GetCost().front() : 0;
    const int asked = static_cast<int>(points.size());
    // The answer comes after this method has returned, so the handler captures plain values and
    // reaches the panel through static calls.
    Zorvat::MatchCommands::Submit(
        Zorvat::MatchCommands::Build(i, points), [price, asked](const nlohmann::json& answer) {
            // An empty reason means nothing fell short and goes straight to Hide. For a price of
            // 50 with 3 points asked and 1 built, the shortfall message asks for 50 * (3 - 1) =
            // 100 gold.
            if (const std::string why = answer.value("reason", ""); !why.empty()) {
                UIGameMessage::DisplayMessage(why);
                // What was short, for the points the gold did not reach.
                if (why == "Insufficient Resource" && price > 0)
                    UIGameMessage::DisplayMessage(
                        "Need " + std::to_string(price * (asked - answer.value("built", 0))) +
                        " gold, you have " +
                        std::to_string(Tessik::ResourceManager::GetResourceValue(0)));
                // Refused outright: the panel stays open with its points still picked.
                if (!answer.value("ok", false)) return;
                // A partial build leaves the points the gold did not reach picked: the panel
                // stays open on them, priced for what is left.
                if (SelectionControl::GetBuildPointCount() > 0) {
                    // Showing again clears the selection and rechecks which towers are usable; the
                    // next tap prices the remaining points.
                    Show();
                    return;
                }
            }
            // Hide also closes the tower info card, so it must come before the new tower is
            // selected.
            Hide();
            // The built towers are selected: they carry the markers and the first one shows
            // its info.
            for (UnitTower* t : SelectionControl::GetSelectedTowerList())
                Zorvat::IndicatorManager::ShowIndicator(t->transform()->position());
            if (UnitTower* first = SelectionControl::GetSelectedTower())
                UIMainControl::SelectTower(first);
        });
}

std::vector<glm::vec2> UIBuildButton::GetPieMenuPos(int count, glm::vec2 centre, float cutoff,
                                                    float size, float rotOffset, bool skip) {
    std::vector<glm::vec2> out;
    // The centre is converted to interface units first; size and the fixed offsets below are
    // already in them.
    centre /= UIMainControl::GetScaleFactor();
    // One or two buttons get fixed places, one below the centre or a right and left pair, and
    // ignore cutoff, size, rotOffset and skip.
    if (count == 1) return {centre + glm::vec2(0.f, 50.f)};
    if (count == 2) return {centre + glm::vec2(50.f, 10.f), centre + glm::vec2(-50.f, 10.f)};
    const float radius = static_cast<float>(count) * 0.35f * size;
    // An open ring has a button at both ends, so 5 buttons with a cutoff of 120 have 4 gaps of 60
    // degrees. A closed ring has as many gaps as buttons: 4 buttons stand 90 apart.
    const float step = cutoff > 0 ? (360.f - cutoff) / static_cast<float>(count - 1)
                                  : 360.f / static_cast<float>(count);
    // Angles in degrees counter-clockwise from +x, y up; the first lies below the centre turned
    // clockwise by cutoff / 2 - rotOffset, each next one a step further clockwise.
    float angle = 270.f - (cutoff * 0.5f - rotOffset) + (skip ? -step : 0.f);
    // Four buttons with no cutoff, offset or skip land below, left, above and right. Five with a
    // cutoff of 120 run from 210 down to -30 degrees, which centres the gap below; skip starts the
    // run one step further on.
    for (int i = 0; i < count; ++i) {
        const float a = angle * std::numbers::pi_v<float> / 180.f;
        // Interface y grows downwards.
        out.push_back(centre + radius * glm::vec2(std::cos(a), -std::sin(a)));
        angle -= step;
    }
    return out;
}

}  // namespace ZORVAT_UI
