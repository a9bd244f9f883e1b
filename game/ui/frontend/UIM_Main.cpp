/*
 * Runs the main menu: a row of buttons, the panel that belongs to the chosen tab and a frame that
 * glides to the chosen button. Create builds the widgets, Start wires the clicks, and MenuStart
 * opens the play tab one frame later. A change of tab first calls CloseCurrent, which needs the
 * old value of tab to know what to hide, then sets tab, shows the new panel and calls Highlight.
 * Extras and achievements have no panel here and load a scene of their own, while resuming a match
 * goes through the loading cover.
 */
#include "game/ui/frontend/UIM_Main.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/frontend/FrontEndMatch.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Loading.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/ui/frontend/UIM_PlayResume.h"
#include "game/ui/frontend/UIM_Score.h"
#include "game/ui/frontend/UIM_Setting.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIM_Main* UIM_Main::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("MainMenu", canvas);
    RectOf(root)->Stretch();
    engine::ui::Text* logo =
        UIStyle::Label("Logo", root, {36.f, 14.f}, {320.f, 64.f}, "ZORVAT", 46.f, UIStyle::kAccent);
    logo->bestFit = false;
    engine::ui::Text* version = engine::ui::CreateText(
        "Version", root, "v" + Zorvat::ZorBuildSetting::GetVersion(), 14.f, UIStyle::kDim);
    RectOf(version->gameObject())->SetAnchor({0.f, 1.f}, {12.f, -6.f}, {200.f, 22.f});

    engine::GameObject* row = engine::ui::CreateWidget("ButtonRow", root);
    constexpr glm::vec2 kButton{170.f, 56.f};
    constexpr float kStep = 186.f;
    // Five buttons stand at steps 0 to 4, so the row is four steps plus one button wide: 4 * 186 +
    // 170 = 914.
    RectOf(row)->SetAnchor({0.5f, 0.f}, {0.f, 78.f}, {kStep * 4.f + kButton.x, kButton.y});
    auto* m = root->AddComponent<UIM_Main>();
    auto tabButton = [&](const char* name, int i, const char* text, const char* tip) {
        return MenuLayout::Button(name, row, {kStep * static_cast<float>(i), 0.f}, kButton, text,
                                  tip);
    };
    m->buttonPlay = tabButton("PlayButton", 0, "Play", "Set up a match, or resume the saved one");
    m->buttonSetting =
        tabButton("SettingsButton", 1, "Settings", "Sound, name, tutorials and display");
    m->buttonScore = tabButton("ScoresButton", 2, "Scores", "Personal and global high scores");
    m->buttonExtras = tabButton("ExtrasButton", 3, "Extras", "Tower gallery, builds and credits");
    m->buttonAchievements =
        tabButton("AchievementsButton", 4, "Achievements", "Your achievements and their stars");
    // The resume shortcut is hidden from the start, as the play panels offer resuming.
    m->buttonResume = tabButton("ResumeButton", 0, "Resume", "Resume the saved match");
    // It has slot 0, the same place as Play, so the two would overlap if both were active.
    m->buttonResume.rootObj->SetActive(false);

    engine::GameObject* frame =
        engine::ui::CreatePanel("SelectHighlight", row, engine::Color{0, 0, 0, 0}, 9.f);
    // The frame is 10 larger than a button both ways, 180 by 66, and the offset of -5 on each axis
    // below centres it around the button.
    RectOf(frame)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, kButton + glm::vec2(10.f));
    auto* fi = frame->GetComponent<engine::ui::Image>();
    fi->outline = UIStyle::kAccent;
    // The frame lies over a button and must not catch the clicks meant for it.
    fi->raycastTarget = false;
    m->selectHighlight = frame;
    m->highlightOffset = glm::vec3(-5.f, -5.f, 0.f);

    engine::GameObject* quit =
        UIStyle::Button("QuitButton", root, {120.f, 44.f}, "Quit", nullptr, "Quit the game");
    RectOf(quit)->SetAnchor({1.f, 0.f}, {-24.f, 22.f}, {120.f, 44.f});
    m->buttonQuit = UIButton(quit);
    return m;
}

void UIM_Main::Awake() {
    RegisterInstance();
}

void UIM_Main::OnDestroy() {
    UnregisterInstance();
}

void UIM_Main::Start() {
    // All seven buttons are initialised before a handler is attached to any of them.
    for (UIButton* b : {&buttonResume, &buttonPlay, &buttonSetting, &buttonScore, &buttonExtras,
                        &buttonAchievements, &buttonQuit})
        b->Init();
    buttonPlay.OnClick([this] { OnPlayButton(); });
    buttonSetting.OnClick([this] { OnSettingButton(); });
    buttonScore.OnClick([this] { OnScoreButton(); });
    buttonExtras.OnClick([this] { OnExtrasButton(); });
    buttonAchievements.OnClick([this] { OnAchievementsButton(); });
    buttonResume.OnClick([this] { OnResumeButton(); });
    buttonQuit.OnClick([] { Quit(); });
    StartRoutine(MenuStart());
}

engine::Routine UIM_Main::MenuStart() {
    // One frame after creation, once every panel has hidden itself.
    co_await engine::NextFrame();
    init = true;
    // Puts the frame on the play button directly, so it does not glide in from elsewhere when the
    // menu opens.
    highlightPos = glm::vec3(RectOf(buttonPlay.rootObj)->anchoredPosition, 0.f) + highlightOffset;
    RectOf(selectHighlight)->anchoredPosition = glm::vec2(highlightPos);
    // OnPlayButton returns at once while tab is one of the play tabs, so tab is set to another one
    // first. CloseCurrent then hides the settings panel, and the play panel opens as on a normal
    // click.
    tab = _UIMTab::Setting;
    OnPlayButton();
    // Comes last, once the play tab is in place, and only for a player who has not set a name yet.
    if (!Zorvat::ZorLeaderBoard::HasPlayerNameBeenSet()) UIM_NameInput::Show();
}

void UIM_Main::Update() {
    // Before MenuStart has run, highlightPos holds no target to move to.
    if (!init || !selectHighlight) return;
    auto* rt = RectOf(selectHighlight);
    // The share of the remaining way covered in this frame: at 0.02 s it is 0.1, so a frame 186
    // away moves 18.6. Above 0.2 s the share is held at 1, which lands on the target instead of
    // passing it.
    const float k = std::min(5.f * static_cast<float>(engine::Time::deltaTime), 1.f);
    rt->anchoredPosition += (glm::vec2(highlightPos) - rt->anchoredPosition) * k;
}

// Hides the panel of the current tab but leaves tab itself alone, so the caller must set the new
// one afterwards.
void UIM_Main::CloseCurrent() {
    switch (tab) {
        case _UIMTab::PlayResume:
            UIM_PlayResume::Hide();
            break;
        case _UIMTab::Play1:
            UIM_Play1::Hide();
            break;
        case _UIMTab::Play2:
            UIM_Play2::Hide();
            break;
        case _UIMTab::Setting:
            UIM_Setting::Hide();
            break;
        case _UIMTab::Score:
            UIM_Score::Hide();
            break;
    }
    // The other buttons are never passed to Highlight, so they have nothing to clear.
    for (UIButton* b : {&buttonPlay, &buttonSetting, &buttonScore}) b->SetHighlight(false);
}

// Only sets the target; Update moves the frame there over the next frames.
void UIM_Main::Highlight(UIButton& b) {
    highlightPos = glm::vec3(RectOf(b.rootObj)->anchoredPosition, 0.f) + highlightOffset;
    b.SetHighlight(true);
}

// Static, so it can be called without a pointer to the menu. Unlike OnPlayButton it does not
// return on a play tab, which allows steps from one play panel to another; the play button stays
// the highlighted one throughout.
void UIM_Main::OnPlay1() {
    if (!instance) return;
    instance->CloseCurrent();
    instance->tab = _UIMTab::Play1;
    UIM_Play1::Show();
    instance->Highlight(instance->buttonPlay);
}

void UIM_Main::OnPlay2() {
    if (!instance) return;
    instance->CloseCurrent();
    instance->tab = _UIMTab::Play2;
    UIM_Play2::Show();
    instance->Highlight(instance->buttonPlay);
}

void UIM_Main::OnPlay1Back() {
    if (!instance) return;
    instance->CloseCurrent();
    instance->tab = _UIMTab::PlayResume;
    UIM_PlayResume::Show();
    instance->Highlight(instance->buttonPlay);
}

void UIM_Main::OnPlay() {
    if (instance) instance->OnPlayButton();
}

void UIM_Main::OnPlayButton() {
    // Pressing Play again while one of its panels is open keeps that panel, so the player is not
    // thrown back from the second setup step.
    if (static_cast<int>(tab) <= static_cast<int>(_UIMTab::Play2)) return;
    CloseCurrent();
    // A saved match leads to the panel that offers to resume it, otherwise the setup begins
    // directly.
    if (Zorvat::ZorSave::IsSaveExist()) {
        tab = _UIMTab::PlayResume;
        UIM_PlayResume::Show();
    } else {
        tab = _UIMTab::Play1;
        UIM_Play1::Show();
    }
    Highlight(buttonPlay);
}

void UIM_Main::OnSettingButton() {
    if (tab == _UIMTab::Setting) return;
    CloseCurrent();
    tab = _UIMTab::Setting;
    UIM_Setting::Show();
    Highlight(buttonSetting);
}

void UIM_Main::OnScoreButton() {
    if (tab == _UIMTab::Score) return;
    CloseCurrent();
    tab = _UIMTab::Score;
    UIM_Score::Show();
    Highlight(buttonScore);
}

void UIM_Main::OnExtrasButton() {
    LoadMenuScene(kExtrasScene);
}

void UIM_Main::OnAchievementsButton() {
    LoadMenuScene(kAchievementsScene);
}

void UIM_Main::OnResumeButton() {
    if (buttonResume.IsTappable()) OnResumeGame();
}

void UIM_Main::OnResumeGame() {
    // The flag is set on the first call and not cleared here, so a second press during the wait
    // cannot start a second ResumeRoutine.
    if (!instance || instance->leaving_) return;
    instance->leaving_ = true;
    instance->StartRoutine(instance->ResumeRoutine());
}

engine::Routine UIM_Main::ResumeRoutine() {
    FrontEndMatch::AnnounceMatchStart();
    UIM_Loading::Show();
    // The cover needs 0.25 s to fade in, so waiting 0.75 s lets it close fully before the saved
    // match is loaded.
    co_await UIMainControl::WaitForRealSeconds(0.75f);
    FrontEndMatch::ResumeSaved();
}

// The argument is ignored: the map chosen in UIM_Play1 decides, and an index without a scene name
// falls back to map 0.
std::string UIM_Main::GetLevelName(int) {
    const std::string name = Zorvat::MapSceneName(UIM_Play1::currentMapIndex);
    return name.empty() ? Zorvat::MapSceneName(0) : name;
}

void UIM_Main::Quit() {
    engine::Log::Info("Quit");
    // Just raises a flag and returns, so the code that called this still runs on.
    engine::Input::quitRequested = true;
}

}  // namespace ZORVAT_UI
