/*
 * Builds and runs the modal prompt that reads the player's name. Create assembles the window,
 * Awake registers the instance and switches the object off, and Start points both the button and
 * the field's submit at OnConfirm. The static Show and Hide work through the registered instance
 * and do nothing without one. The shown_ flag ties it together: while it is false, confirming,
 * hiding and the back key have no effect.
 */
#include "game/ui/frontend/UIM_NameInput.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Setting.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::ZorLeaderBoard;

UIM_NameInput* UIM_NameInput::Create(engine::GameObject* canvas) {
    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "NameInput", {520.f, 250.f}, &window);
    MenuLayout::Title(window, "Enter Your Name", 520.f);
    UIStyle::Label("Hint", window, {40.f, 64.f}, {440.f, 28.f},
                   "Your name goes with your scores on the leaderboards.", 16.f, UIStyle::kDim);

    engine::GameObject* field =
        engine::ui::CreatePanel("NameField", window, engine::Color{10, 12, 18, 255}, 6.f);
    RectOf(field)->SetAnchor({0.f, 0.f}, {40.f, 100.f}, {440.f, 48.f});
    field->GetComponent<engine::ui::Image>()->outline = UIStyle::kDim;
    engine::ui::Text* t = engine::ui::CreateText("Text", field, "", 22.f, UIStyle::kText);
    RectOf(t->gameObject())->Stretch({12.f, 6.f}, {12.f, 6.f});
    t->bestFit = false;
    t->wrap = false;
    engine::GameObject* caret = engine::ui::CreatePanel("Caret", field, UIStyle::kAccent, 0.f);
    RectOf(caret)->SetAnchor({0.f, 0.5f}, {12.f, 0.f}, {2.f, 28.f});
    caret->GetComponent<engine::ui::Image>()->raycastTarget = false;
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->placeholder = "Type your name";
    input->characterLimit = 20;

    auto* n = root->AddComponent<UIM_NameInput>();
    n->nameField = input;
    n->buttonConfirm = MenuLayout::Button("ConfirmButton", window, {180.f, 172.f}, {160.f, 52.f},
                                          "Confirm", "Keep this name (Enter)");
    return n;
}

void UIM_NameInput::Awake() {
    RegisterInstance();
    SetupPanel();
    thisObj->SetActive(false);
}

void UIM_NameInput::Start() {
    buttonConfirm.Init();
    buttonConfirm.OnClick([this] { OnConfirm(); });
    nameField->onSubmit = [this](const std::string&) { OnConfirm(); };
}

void UIM_NameInput::OnDestroy() {
    UnregisterInstance();
    // The object can be destroyed while the prompt is still open, with no Hide before it, so text
    // input is ended here too.
    engine::Input::StopTextInput();
}

void UIM_NameInput::Show() {
    if (!instance) return;
    UIM_NameInput& n = *instance;
    // With no name set yet, the field is left as it stands.
    if (ZorLeaderBoard::HasPlayerNameBeenSet()) n.nameField->SetText(ZorLeaderBoard::playerName);
    n.shown_ = true;
    // Update ignores the back key in this frame, so a press that is still down from before the
    // prompt opened does not close it at once.
    n.shownFrame_ = engine::Time::frameCount;
    n.FadeIn(0.25f);
    n.nameField->Focus();
}

void UIM_NameInput::Hide() {
    if (!instance || !instance->shown_) return;
    instance->shown_ = false;
    instance->nameField->Blur();
    // Confirming also ends in Hide, so the settings are told that editing is over on both ways
    // out.
    UIM_Setting::EndEditingName();
    instance->FadeOut(0.25f);
}

bool UIM_NameInput::IsShown() {
    return instance && instance->shown_;
}

// The button and Enter in the field both arrive here. Hide clears shown_, so a second call for the
// same opening stores nothing.
void UIM_NameInput::OnConfirm() {
    if (!shown_) return;
    ZorLeaderBoard::SetName(nameField->text());
    UIM_Setting::UpdateName();
    Hide();
}

void UIM_NameInput::Update() {
    if (shown_ && engine::Input::GetBackKeyDown() && engine::Time::frameCount != shownFrame_)
        Hide();
}

}  // namespace ZORVAT_UI
