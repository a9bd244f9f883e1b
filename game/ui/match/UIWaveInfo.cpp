/*
 * Shows the details of a single wave and lets the player page through the others while the match
 * is paused. Show picks the starting wave, fills the texts and pauses; the buttons and arrow keys
 * move currentIdx within 0 and limit - 1; and UpdateDisplay redraws everything from that index.
 * Hide resumes the match. The shared isActive flag keeps Pause and Resume paired and gates the
 * keyboard handling in Update, so whatever opens or closes the panel should go through Show and
 * Hide.
 */
#include "game/ui/match/UIWaveInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorMode.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIWaveTexts.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Tessik::GameControl;
using Zorvat::SpawnManager;
using Zorvat::ZorSpawnInfo;

UIWaveInfo* UIWaveInfo::Create(engine::GameObject* canvas) {
    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "WaveInfo", {520.f, 420.f}, &w);
    auto* p = root->AddComponent<UIWaveInfo>();
    p->lbWave =
        UIStyle::Label("WaveText", w, {60.f, 14.f}, {400.f, 36.f}, "", 24.f, UIStyle::kAccent);
    p->lbWave->hAlign = engine::ui::HAlign::Center;
    // Both pictures are built the same way and take no raycasts, so they never intercept a click.
    // The returned Image is kept in a field because UpdateDisplay swaps its sprite.
    auto image = [&](const char* name, glm::vec2 pos) {
        engine::GameObject* g = engine::ui::CreateWidget(name, w);
        RectOf(g)->SetAnchor({0.f, 0.f}, pos, {72.f, 72.f});
        auto* img = g->AddComponent<engine::ui::Image>();
        img->raycastTarget = false;
        return img;
    };
    p->imgType = image("TypeImage", {24.f, 70.f});
    p->lbType = UIStyle::Label("TypeText", w, {110.f, 66.f}, {250.f, 30.f}, "", 22.f);
    UIStyle::Label("HPLabel", w, {370.f, 40.f}, {130.f, 24.f}, "Creep HP", 14.f, UIStyle::kDim)
        ->hAlign = engine::ui::HAlign::Right;
    p->lbHP = UIStyle::Label("HPText", w, {370.f, 66.f}, {130.f, 30.f}, "", 20.f);
    p->lbHP->hAlign = engine::ui::HAlign::Right;
    p->lbTypeDesp =
        UIStyle::Label("TypeDespText", w, {110.f, 98.f}, {390.f, 60.f}, "", 17.f, UIStyle::kDim);
    p->imgAbility = image("AbilityImage", {24.f, 190.f});
    p->lbAbility = UIStyle::Label("AbilityText", w, {110.f, 186.f}, {390.f, 30.f}, "", 22.f);
    p->lbAbilityDesp = UIStyle::Label("AbilityDespText", w, {110.f, 218.f}, {390.f, 90.f}, "", 17.f,
                                      UIStyle::kDim);
    p->buttonPrev = UIButton(UIStyle::ButtonAt("PrevButton", w, {24.f, 340.f}, {120.f, 50.f}, "",
                                               UIIconArt::Symbol("prev"), "Previous wave (Left)"));
    p->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {200.f, 340.f}, {120.f, 50.f},
                                                "Close", nullptr, "Close (Esc, W)"));
    p->buttonNext = UIButton(UIStyle::ButtonAt("NextButton", w, {376.f, 340.f}, {120.f, 50.f}, "",
                                               UIIconArt::Symbol("nextpage"), "Next wave (Right)"));
    return p;
}

void UIWaveInfo::Awake() {
    RegisterInstance();
    SetupPanel();
    rectT->anchoredPosition = glm::vec2(0.f);
}

void UIWaveInfo::OnDestroy() {
    UnregisterInstance();
}

void UIWaveInfo::Start() {
    buttonClose.Init();
    buttonPrev.Init();
    buttonNext.Init();
    buttonClose.OnClick([] { Hide(); });
    buttonPrev.OnClick([this] { OnPrevButton(); });
    buttonNext.OnClick([this] { OnNextButton(); });
    limit = Assets::GameModes::ModeTemplate::ScriptedWaveCount(!Zorvat::ZorMode::InClassicMode());
    // Show may set isActive before Start has run. Switching the object off regardless would then
    // hide a panel that has already paused the match.
    if (!isActive) thisObj->SetActive(false);
}

std::string UIWaveInfo::GetWaveType(int idx) {
    return UIWaveTexts::GetWaveType(idx);
}
std::string UIWaveInfo::GetWaveTypeDesp(int idx) {
    return UIWaveTexts::GetWaveTypeDesp(idx);
}
std::string UIWaveInfo::GetCreepAbilityDesp(int a) {
    return UIWaveTexts::GetCreepAbilityDesp(a);
}

void UIWaveInfo::Update() {
    // The frame in which the panel opened is skipped, so the key press that opened it is not also
    // read here as a close or paging key. Once Hide clears isActive, keys are ignored during the
    // fade-out too.
    if (isActive && engine::Time::frameCount != openedFrame_) {
        // The else-if chain acts on at most one key per frame, with the back key first, so closing
        // never also turns a page.
        if (engine::Input::GetBackKeyDown())
            Hide();
        else if (engine::Input::GetKeyDown(SDLK_LEFT))
            OnPrevButton();
        else if (engine::Input::GetKeyDown(SDLK_RIGHT))
            OnNextButton();
    }
}

void UIWaveInfo::Show() {
    // Refusing to open twice keeps the Pause below from being submitted again for a single Resume.
    if (!instance || instance->isActive || GameControl::IsGameOver()) return;
    UIWaveInfo& p = *instance;
    p.isActive = true;
    p.openedFrame_ = engine::Time::frameCount;
    // Read again on each opening, because the mode may differ from the one in force when Start
    // ran.
    p.limit = Assets::GameModes::ModeTemplate::ScriptedWaveCount(!Zorvat::ZorMode::InClassicMode());
    UIHUD::CancelFastForward();
    // A negative wave ID, as before any wave has begun, falls back to index 0, so the first wave
    // is shown.
    p.currentIdx = std::max(SpawnManager::GetCurrentWaveID(), 0);
    // UpdateDisplay must come after currentIdx and limit are set, since it reads both; otherwise
    // the panel would open with the previous visit's wave.
    p.thisObj->SetActive(true);
    p.UpdateDisplay();
    // Once the current wave ID reaches the scripted count there is nothing left to page through,
    // so both paging buttons are hidden. With a count of 55, ID 54 still shows them and ID 55 does
    // not.
    const bool paging = SpawnManager::GetCurrentWaveID() <
                        Assets::GameModes::ModeTemplate::ScriptedWaveCount(false);
    p.buttonPrev.SetActive(paging);
    p.buttonNext.SetActive(paging);
    p.buttonClose.SetActive(true);
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Pause());
    p.FadeIn(0.25f);
}

void UIWaveInfo::Hide() {
    // A second Hide does nothing, so Resume is submitted once for each opening.
    if (!instance || !instance->isActive) return;
    instance->isActive = false;
    Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Resume());
    instance->FadeOut(0.25f);
}

bool UIWaveInfo::IsActive() {
    return instance && instance->isActive;
}

void UIWaveInfo::OnPrevButton() {
    currentIdx = std::max(currentIdx - 1, 0);
    UpdateDisplay();
}

void UIWaveInfo::OnNextButton() {
    // Paging stops at the ends and does not wrap: with limit 55 the index stays at 54, shown as
    // wave 55.
    currentIdx = std::min(currentIdx + 1, limit - 1);
    UpdateDisplay();
}

void UIWaveInfo::UpdateDisplay() {
    // The title depends on the wave in play as well as the one shown. Past the last scripted wave
    // it becomes the bonus text whichever index is selected. Otherwise index 4 with limit 55 reads
    // "5 of 55", followed by the current-wave mark only if wave ID 4 is in play.
    const int current = SpawnManager::GetCurrentWaveID();
    if (current > Assets::GameModes::ModeTemplate::LastScriptedWave(false))
        lbWave->text = "Bonus Boss Wave!";
    else
        lbWave->text = std::to_string(currentIdx + 1) + " of " + std::to_string(limit) + "  " +
                       (currentIdx == current ? "(current wave)" : "");
    const int idx = currentIdx;
    // lround rounds halves away from zero, so 1234.5 HP is shown as 1235.
    lbHP->text = std::to_string(static_cast<long>(std::lround(ZorSpawnInfo::GetCreepHP(idx))));
    const int type = ZorSpawnInfo::GetWaveTypeIndex(idx);
    lbType->text = GetWaveType(type);
    lbTypeDesp->text = GetWaveTypeDesp(type);
    // An ability of 0 gives an empty name and description, so both texts clear themselves when
    // paging from a wave that has one.
    const int ability = static_cast<int>(ZorSpawnInfo::GetWaveAbility(idx));
    lbAbility->text = UIWaveTexts::AbilityName(ability);
    lbAbilityDesp->text = GetCreepAbilityDesp(ability);
    imgType->sprite = UIMainControl::GetCreepIcon(type);
    imgAbility->sprite = UIMainControl::GetCAbilityIcon(ability);
    // Set on each redraw, so the picture comes back when the player pages from a wave without an
    // ability sprite to one that has it.
    imgAbility->gameObject()->SetActive(static_cast<bool>(imgAbility->sprite));
}

}  // namespace ZORVAT_UI
