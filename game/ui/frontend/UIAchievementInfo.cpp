/*
 * Builds the detail card of the achievements scene and shows or hides it through static calls. The
 * single card is found through `instance`, which Awake registers. Show copies its contents from an
 * AchievementIcon, so the tile must have been filled by SetupAchievementIcons before. The close
 * button and the back key both end in Hide.
 */
#include "game/ui/frontend/UIAchievementInfo.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/frontend/AchievementIcon.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIAchievementInfo* UIAchievementInfo::Create(engine::GameObject* canvas) {
    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "AchievementInfo", {560.f, 340.f}, &window);
    auto* c = root->AddComponent<UIAchievementInfo>();
    c->panelT = window;
    engine::GameObject* img = engine::ui::CreateWidget("Icon", window);
    RectOf(img)->SetAnchor({0.f, 0.f}, {30.f, 30.f}, {110.f, 110.f});
    c->Icon = img->AddComponent<engine::ui::Image>();
    c->Icon->raycastTarget = false;
    c->Name =
        UIStyle::Label("Name", window, {160.f, 30.f}, {370.f, 44.f}, "", 26.f, UIStyle::kAccent);
    c->Description = UIStyle::Label("Description", window, {160.f, 78.f}, {370.f, 90.f}, "", 18.f);
    c->Description->vAlign = engine::ui::VAlign::Top;
    UIStyle::Label("UnlockedOn", window, {30.f, 176.f}, {500.f, 26.f}, "Unlocked on:", 16.f,
                   UIStyle::kDim);
    // The order matters: Show takes entry i to stand for difficulty number 2 * (i + 1).
    static const char* const kNames[] = {"Normal", "Hard", "Very Hard", "Insane"};
    engine::ui::Text** slots[] = {&c->DifficultyOne, &c->DifficultyTwo, &c->DifficultyThree,
                                  &c->DifficultyFour};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = UIStyle::Label("Difficulty" + std::to_string(i + 1), window,
                                   {30.f + 125.f * static_cast<float>(i), 206.f}, {120.f, 34.f},
                                   kNames[i], 20.f);
        (*slots[i])->hAlign = engine::ui::HAlign::Center;
    }
    c->buttonClose = MenuLayout::Button("CloseButton", window, {190.f, 268.f}, {180.f, 52.f},
                                        "Close", "Close the card (Esc)");
    return c;
}

void UIAchievementInfo::Awake() {
    RegisterInstance();
    SetupPanel();
    // Hidden only after it has registered, so Show can still find the card while it is inactive.
    thisObj->SetActive(false);
}

void UIAchievementInfo::Start() {
    buttonClose.Init();
    buttonClose.OnClick([] { Hide(); });
}

void UIAchievementInfo::OnDestroy() {
    UnregisterInstance();
}

// Does nothing when the scene has no card. The values are copied, so later changes to the tile do
// not reach a card already open.
void UIAchievementInfo::Show(const AchievementIcon& icon) {
    if (!instance) return;
    UIAchievementInfo& c = *instance;
    c.currentAchievement = icon.Number;
    c.Name->text = icon.Name;
    c.Icon->sprite = icon.Icon ? icon.Icon->sprite : nullptr;
    // Carries the tile's fade along: a locked achievement is faint here too.
    c.Icon->color = icon.IconColor;
    c.Description->text = icon.Description;
    constexpr engine::Color kGrey{128, 128, 128, 128};
    constexpr engine::Color kWhite{255, 255, 255};
    engine::ui::Text* texts[] = {c.DifficultyOne, c.DifficultyTwo, c.DifficultyThree,
                                 c.DifficultyFour};
    // Lights the one matching name: number 6 fits i = 2, "Very Hard". Unlike the tile's stars this
    // is an exact match, so 0 or an odd number leaves all four grey.
    for (int i = 0; i < 4; ++i)
        texts[i]->color = icon.DifficultyNumber == 2 * (i + 1) ? kWhite : kGrey;
    c.thisObj->SetActive(true);
    // Being active is not enough if the group was faded out before, so full opacity is set as
    // well.
    c.canvasGroup->alpha = 1.f;
}

void UIAchievementInfo::Hide() {
    if (instance) instance->thisObj->SetActive(false);
}

bool UIAchievementInfo::IsShown() {
    return instance && instance->thisObj->activeSelf();
}

void UIAchievementInfo::Update() {
    // Hiding a card that is already hidden changes nothing, so no check is needed here.
    if (engine::Input::GetBackKeyDown()) Hide();
}

}  // namespace ZORVAT_UI
