/*
 * Runs a paged help panel over the match: Show pauses a running match and starts at the first
 * page, and Hide resumes it only if Show paused it. The page buttons change the index and leave
 * all visible state to UpdatePage.
 */
#include "game/ui/match/UITutorial.h"

#include "engine/storage/Store.h"
#include "engine/ui/Text.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"

namespace ZORVAT_UI {

using Tessik::GameControl;

void UITutorial::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UITutorial::OnDestroy() {
    UnregisterInstance();
}

void UITutorial::Start() {
    buttonPrev.OnClick([this] { OnPrevButton(); });
    buttonNext.OnClick([this] { OnNextButton(); });
    buttonClose.OnClick([this] { OnCloseButton(); });
    buttonBack.OnClick([] { Hide(); });
    buttonHelp.OnClick([] { Show(); });
    // The help button was wired above, so the panel can be opened again after this.
    thisObj->SetActive(false);
}

void UITutorial::Show() {
    if (!instance || instance->isActive_ || GameControl::IsGameOver()) return;
    UITutorial& p = *instance;
    p.isActive_ = true;
    // Opened from the pause menu the match is already waiting; from the HUD it pauses here.
    p.pausedIt_ = GameControl::GetGameState() == Tessik::_GameState::Play;
    if (p.pausedIt_) Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Pause());
    p.page = 0;
    p.UpdatePage();
    p.FadeIn(0.25f);
}

void UITutorial::Hide() {
    if (!instance || !instance->isActive_) return;
    UITutorial& p = *instance;
    p.isActive_ = false;
    if (p.pausedIt_ && !GameControl::IsGameOver())
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Resume());
    p.pausedIt_ = false;
    p.FadeOut(0.25f);
}

bool UITutorial::IsActive() {
    return instance && instance->isActive_;
}

void UITutorial::OnPrevButton() {
    if (page <= 0) return;
    --page;
    UpdatePage();
}

void UITutorial::OnNextButton() {
    // Compared as page + 1, so an empty page list also stops here.
    if (page + 1 >= static_cast<int>(pageObjList.size())) return;
    ++page;
    UpdatePage();
}

void UITutorial::OnCloseButton() {
    // Only this button writes the setting; the back button calls Hide directly and leaves it
    // alone.
    engine::Store::Get().SetInt("ZorTutorial", 0);
    Hide();
}

void UITutorial::UpdatePage() {
    const int count = static_cast<int>(pageObjList.size());
    labelPage->text = "Page - " + std::to_string(page + 1) + "/" + std::to_string(count);
    // Exactly the page at the index is shown. With 3 pages, page 2 reads "3/3", hides next and
    // shows close.
    for (int i = 0; i < count; ++i) pageObjList[static_cast<size_t>(i)]->SetActive(i == page);
    buttonPrev.SetActive(page > 0);
    buttonNext.SetActive(page < count - 1);
    buttonClose.SetActive(page == count - 1);
}

}  // namespace ZORVAT_UI
