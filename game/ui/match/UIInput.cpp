/*
 * Turns the back key into closing or pausing, and pointer releases into taps on the map. Update()
 * checks the open panels in a fixed order and returns early, so one back press does one thing and
 * the map gets no taps under the towers book or the help pages. A press and its release are
 * compared in time and distance, and the result goes to OnTap or OnDoubleTap, which keep the
 * selection, the map indicators and the tower and build panels in step.
 */
#include "game/ui/match/UIInput.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/kit/UI.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UICampaignTutorial.h"
#include "game/ui/match/UIElementsView.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerInfoView.h"
#include "game/ui/match/UITutorial.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"

namespace ZORVAT_UI {

using engine::Input;
using Zorvat::IndicatorManager;
using Zorvat::SelectionControl;

void UIInput::Update() {
    if (Tessik::GameControl::IsGameOver()) return;
    // An open pop-up takes the back key and the taps.
    if (UITutorialControl::TakeKeys() || UICampaignTutorial::TakeKeys()) return;
    if (UITowerInfoView::IsActive()) {
        if (!Input::GetBackKeyDown()) return;
        // The innermost view closes first: details, then elements, then the book itself, one layer
        // for each back press.
        if (UITowerInfoDetailView::IsShown())
            UITowerInfoDetailView::instance->Hide();
        else if (UIElementsView::IsShown())
            UIElementsView::Hide();
        else
            UITowerInfoView::Hide();
        return;
    }
    if (UITutorial::IsActive()) {
        if (Input::GetBackKeyDown()) UITutorial::Hide();
        return;
    }
    if (!UIPauseMenu::IsActive() && !UIWaveInfo::IsActive() && !UIWaveDisplay::IsActive() &&
        Input::GetBackKeyDown()) {
        UIMainControl::PauseGame();
        return;
    }
    // Ends before press and release are read, so using a button does not also tap the map beneath
    // it.
    if (UI::IsCursorOnUI(-1) || UI::IsCursorOnUI(0)) return;
    // Real time, so the tap limits do not stretch or shrink with the game's speed.
    const float now = static_cast<float>(engine::Time::realtime);
    const glm::vec2 p = Input::pointerPosition();
    if (Input::GetPointerDown(0)) {
        downTime = now;
        firstPos = glm::vec3(p, 0.f);
    }
    // A touchpad tap or a quick click brings its press and release in the same frame.
    if (!Input::GetPointerUp(0)) return;
    if (now - downTime > 0.5f) return;                        // a long press
    if (glm::length(p - glm::vec2(firstPos)) > 30.f) return;  // a drag
    // Releases at 10.00 and 10.30 s, 12 pixels apart, make a double tap. The starting values of
    // lastTime and lastPos lie far away, so the first tap is a single one.
    const bool doubleTap = now - lastTime < 0.35f && glm::length(p - glm::vec2(lastPos)) < 30.f;
    // Stored only after the test above, which would otherwise compare the tap with itself.
    lastPos = glm::vec3(p, 0.f);
    lastTime = now;
    if (doubleTap)
        OnDoubleTap(p);
    else
        OnTap(p);
}

void UIInput::OnTap(glm::vec2 p) {
    if (UIZorSummon::IsOn()) UIZorSummon::HideSummonButton();
    const Zorvat::CursorDownInfo info = SelectionControl::OnCursorDown(p);
    if (!info.isValid) {
        IndicatorManager::ClearAllIndicator();
        IndicatorManager::ClearRangeIndicator();
        UIMainControl::ClearSelectedTower(true);
        UIBuildButton::Hide();
        return;
    }
    if (info.isTower) {
        Zorvat::UnitTower* t = info.tower.Get();
        if (t && info.select)
            IndicatorManager::ShowIndicator(t->transform()->position());
        else if (t)
            IndicatorManager::HideIndicator(t->transform()->position());
        UIBuildButton::Hide();
        // If the tap took this tower out of the selection while others remain, the panel moves to
        // one that is still selected.
        if (Zorvat::UnitTower* sel = SelectionControl::GetSelectedTower())
            UIMainControl::SelectTower(t && SelectionControl::IsTowerSelected(t) ? t : sel);
        else
            UIMainControl::ClearSelectedTower(true);
        // A tower that is also a build point goes on to the block below.
        if (!info.isBuildPoint) return;
    }
    if (info.isBuildPoint) {
        if (info.select)
            IndicatorManager::ShowIndicator(info.buildPoint);
        else
            IndicatorManager::HideIndicator(info.buildPoint);
        UIMainControl::ClearSelectedTower(true);
        // Counted after the tap, so deselecting the last build point closes the build panel.
        if (SelectionControl::GetBuildPointCount() > 0)
            UIBuildButton::Show();
        else
            UIBuildButton::Hide();
    }
}

void UIInput::OnDoubleTap(glm::vec2 p) {
    // The pair's first tap has already run through OnTap. If that left no tower selected, the
    // second is handled as an ordinary tap.
    if (!SelectionControl::GetSelectedTower()) {
        OnTap(p);
        return;
    }
    SelectionControl::SelectAllSimilarTower();
    for (Zorvat::UnitTower* t : SelectionControl::GetSelectedTowerList()) {
        IndicatorManager::HideIndicator(t->transform()->position());
        IndicatorManager::ShowIndicator(t->transform()->position());
    }
}

}  // namespace ZORVAT_UI
