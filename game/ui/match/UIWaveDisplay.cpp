/*
 * Builds and drives two modal panels: a grid with one item per scripted wave, and a legend that
 * names the creep types and abilities behind the icons. Create assembles the widgets, Awake
 * registers the singleton, and Start wires the buttons and switches the panel off. The grid is
 * filled once, by a routine that Start hands to UIMainControl and that turns the single template
 * item into a full list. Show and Hide work through the static instance, where isActive pairs each
 * Pause with one Resume. The legend keeps no such flag and sends no match commands.
 */
#include "game/ui/match/UIWaveDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorMode.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIWaveTexts.h"
#include "game/waves/ZorSpawnInfo.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Tessik::GameControl;

namespace {
// One wave's item: the creep picture as background, the ability as a badge, the number below.
engine::GameObject* BuildItem(engine::GameObject* parent) {
    engine::GameObject* g =
        UIStyle::Button("Item1", parent, {62.f, 62.f}, "", nullptr, "", true, engine::Color{});
    // Anchored to the (1, 1) corner and pushed 2 units outwards on both axes, so the 26-unit
    // ability badge overhangs that corner of the 62-unit item and leaves most of the creep picture
    // visible.
    RectOf(engine::ui::Find(g, "Image"))->SetAnchor({1.f, 1.f}, {2.f, 2.f}, {26.f, 26.f});
    auto* alt = engine::ui::Find(g, "TextAlt")->GetComponent<engine::ui::Text>();
    alt->color = UIStyle::kText;
    alt->fontSize = 15.f;
    RectOf(alt->gameObject())->SetAnchor({0.f, 0.f}, {-2.f, -4.f}, {30.f, 20.f});
    return g;
}
}  // namespace

UIWaveDisplay* UIWaveDisplay::Create(engine::GameObject* canvas) {
    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "WaveDisplay", {820.f, 470.f}, &w);
    auto* p = root->AddComponent<UIWaveDisplay>();
    UIStyle::Label("Title", w, {20.f, 10.f}, {500.f, 34.f}, "Waves", 24.f, UIStyle::kAccent);
    p->grid_ = engine::ui::CreateWidget("Grid", w);
    RectOf(p->grid_)->Stretch({20.f, 52.f}, {20.f, 70.f});
    auto* lay = p->grid_->AddComponent<engine::ui::LayoutGroup>();
    lay->kind = engine::ui::LayoutGroup::Kind::Grid;
    // Eleven columns take 11 * 62 + 10 * 8 = 762 units, which fits the 780 left between the side
    // margins of the 820-wide window. Five rows take 5 * 62 + 4 * 8 = 342 of the 348 units of
    // height, so a change to cell size, spacing or margins has to be checked against the wave
    // count.
    lay->columns = 11;
    lay->cellSize = {62.f, 62.f};
    lay->spacing = 8.f;
    engine::GameObject* item = BuildItem(p->grid_);
    // The recipe lets further items be built by the same function as the template, so a change in
    // BuildItem reaches the whole grid.
    item->AddComponent<UICloneRecipe>()->build = [](engine::GameObject* parent) {
        return BuildItem(parent);
    };
    p->itemList.push_back(UIButton(item));
    p->buttonLegend = UIButton(UIStyle::ButtonAt("LegendButton", w, {540.f, 406.f}, {120.f, 48.f},
                                                 "Legend", nullptr, "What the icons mean"));
    p->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {680.f, 406.f}, {120.f, 48.f},
                                                "Close", nullptr, "Close (Esc, L)"));
    return p;
}

void UIWaveDisplay::Awake() {
    RegisterInstance();
    SetupPanel();
    rectT->anchoredPosition = glm::vec2(0.f);
}

void UIWaveDisplay::OnDestroy() {
    UnregisterInstance();
}

void UIWaveDisplay::Start() {
    buttonClose.Init();
    buttonLegend.Init();
    buttonClose.OnClick([] { Hide(); });
    buttonLegend.OnClick([] { UIWaveDisplayLegend::Show(); });
    // Built on the controller's object, so that it runs while this panel is switched off.
    if (UIMainControl::instance) UIMainControl::instance->StartRoutine(BuildItems());
    thisObj->SetActive(false);
}

engine::Routine UIWaveDisplay::BuildItems() {
    // The wave count and icons are read only after this real-time wait, not while the panel is
    // being set up.
    co_await UIMainControl::WaitForRealSeconds(0.5f);
    // Item 0 is the source of all the clones, so without it there is nothing to build from.
    if (itemList.empty() || !itemList[0].rootObj) co_return;
    const int count =
        Assets::GameModes::ModeTemplate::ScriptedWaveCount(!Zorvat::ZorMode::InClassicMode());
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(itemList.size()))
            itemList.push_back(
                UIButton::Clone(itemList[0].rootObj, "Item" + std::to_string(i + 1)));
        // The reference is taken after the push_back above, because growing the vector may move
        // its elements and would leave an earlier reference dangling.
        UIButton& it = itemList[static_cast<size_t>(i)];
        it.label->text = "";
        it.labelAlt->text = std::to_string(i + 1);
        // Wave data is looked up by the zero-based index i, while the player sees i + 1: item 0
        // carries the number 1.
        auto creep = UIMainControl::GetCreepIcon(Zorvat::ZorSpawnInfo::GetWaveTypeIndex(i));
        it.imgRoot->sprite = creep;
        const int ability = static_cast<int>(Zorvat::ZorSpawnInfo::GetWaveAbility(i));
        it.imgIcon->sprite = UIMainControl::GetCAbilityIcon(ability);
        // A wave without an ability sprite gets its badge switched off, so no empty image is drawn
        // over the creep picture.
        it.imgIcon->gameObject()->SetActive(static_cast<bool>(it.imgIcon->sprite));
        // For i = 4 with type text "Fire" and ability 2 the tooltip is "Wave 5: Fire (Fast)".
        // Ability 0 means none and drops the brackets.
        it.button->tooltip = "Wave " + std::to_string(i + 1) + ": " +
                             Zorvat::ZorSpawnInfo::GetWaveType(i) +
                             (ability ? " (" + UIWaveTexts::AbilityName(ability) + ")" : "");
    }
}

void UIWaveDisplay::Show() {
    // Returning when the panel is already open keeps a repeated call from submitting a second
    // Pause. After game over the panel does not open at all.
    if (!instance || instance->isActive || GameControl::IsGameOver()) return;
    instance->isActive = true;
    UIHUD::CancelFastForward();
    instance->buttonClose.SetActive(true);
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Pause());
    instance->FadeIn(0.25f);
}

void UIWaveDisplay::Hide() {
    // Resume is sent only if this panel was open, so a stray Hide cannot resume a match that
    // something else has paused. The flag drops before the fade ends, so IsActive is already false
    // while the panel is still fading.
    if (!instance || !instance->isActive) return;
    instance->isActive = false;
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Resume());
    instance->FadeOut(0.25f);
}

bool UIWaveDisplay::IsActive() {
    return instance && instance->isActive;
}

UIWaveDisplayLegend* UIWaveDisplayLegend::Create(engine::GameObject* canvas) {
    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "WaveLegend", {560.f, 460.f}, &w);
    auto* p = root->AddComponent<UIWaveDisplayLegend>();
    UIStyle::Label("Title", w, {20.f, 10.f}, {400.f, 34.f}, "Legend", 24.f, UIStyle::kAccent);
    for (int i = 0; i < 7; ++i) {
        // Rows are 48 units apart: row 0 starts at 52 and row 6 at 340, so the last 40-unit icon
        // ends at 380, above the close button at 400.
        const float y = 52.f + 48.f * static_cast<float>(i % 7);
        engine::GameObject* icon = engine::ui::CreateWidget("TypeIcon" + std::to_string(i), w);
        RectOf(icon)->SetAnchor({0.f, 0.f}, {20.f, y}, {40.f, 40.f});
        icon->AddComponent<engine::ui::Image>()->sprite = UIIconArt::CreepType(i);
        UIStyle::Label("TypeName" + std::to_string(i), w, {66.f, y + 6.f}, {190.f, 28.f},
                       UIWaveTexts::GetWaveType(i), 17.f);
    }
    // Abilities count from 1, since 0 stands for none, hence the a - 1 that puts ability 1 level
    // with type 0. The upper bound of 7 matches the range for which UIWaveTexts has descriptions.
    for (int a = 1; a <= 7; ++a) {
        const float y = 52.f + 48.f * static_cast<float>(a - 1);
        engine::GameObject* icon = engine::ui::CreateWidget("AbilityIcon" + std::to_string(a), w);
        RectOf(icon)->SetAnchor({0.f, 0.f}, {280.f, y}, {40.f, 40.f});
        icon->AddComponent<engine::ui::Image>()->sprite = UIIconArt::Ability(a);
        UIStyle::Label("AbilityName" + std::to_string(a), w, {326.f, y + 6.f}, {214.f, 28.f},
                       UIWaveTexts::AbilityName(a), 17.f);
    }
    p->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {220.f, 400.f}, {120.f, 46.f},
                                                "Close", nullptr, "Close the legend"));
    return p;
}

void UIWaveDisplayLegend::Awake() {
    RegisterInstance();
    SetupPanel();
    rectT->anchoredPosition = glm::vec2(0.f);
}

void UIWaveDisplayLegend::OnDestroy() {
    UnregisterInstance();
}

void UIWaveDisplayLegend::Start() {
    buttonClose.Init();
    buttonClose.OnClick([] { Hide(); });
    thisObj->SetActive(false);
}

void UIWaveDisplayLegend::Show() {
    // The legend neither pauses nor resumes the match, so it can be opened and closed over the
    // wave grid without disturbing the pause that the grid holds.
    if (!instance) return;
    instance->buttonClose.SetActive(true);
    instance->FadeIn(0.25f);
}

void UIWaveDisplayLegend::Hide() {
    if (instance) instance->FadeOut(0.25f);
}

}  // namespace ZORVAT_UI
