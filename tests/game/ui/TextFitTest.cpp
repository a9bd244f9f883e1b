// Every label of the interface fits its box at 1280x720, at 1920x1080 and in a small resized
// window, with the longest texts the game shows: every tower's info, every wave's panel, large
// numbers on the HUD, the menus' texts, the tower cards and the elements overview.
#include "engine/render/null/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/frontend/UIM_ExtrasMenu.h"
#include "game/ui/match/UICampaignTutorial.h"
#include "game/ui/match/UIElementsView.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerInfo.h"
#include "game/ui/match/UITutorial.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UITutorialPopup.h"
#include "game/ui/match/UIWaveInfo.h"
#include "tests/game/ui/UIFixture.h"

namespace {

// Measures every shown, non-empty label against its own rectangle, once for each window size
// listed at the end. The fixture makes a NullRenderer of that size the current one before a test
// boots the interface. Each test then brings one screen at a time into the state to be measured
// and calls ExpectAllFit, which redoes the layout itself. A screen must therefore be visible
// before the call, and hidden again if its labels are not to count in the next one.
class TextFitTest : public UIFixture, public ::testing::WithParamInterface<glm::ivec2> {
  protected:
    // Lives as long as the test object, so the pointer handed to the renderer in SetUp stays valid
    // until TearDown clears it.
    engine::NullRenderer screen{GetParam().x, GetParam().y};
    void SetUp() override {
        UIFixture::SetUp();
        // Set after the base SetUp and before BootInterface, so the interface boots with this size
        // current.
        engine::Renderer::SetCurrent(&screen);
    }
    void TearDown() override {
        UIFixture::TearDown();
        // Cleared last: the base teardown still runs with this screen current, and the pointer
        // must not outlast the member it points to.
        engine::Renderer::SetCurrent(nullptr);
    }
    // Every shown label under the canvas fits; `what` names the content for the failure.
    static void ExpectAllFit(const std::string& what) {
        // Needs a canvas to exist, so BootInterface has to come first.
        engine::ui::Canvas* c = engine::ui::Canvas::all.front();
        // Callers often change a text and check it with no frame in between, so the layout is
        // brought up to date here.
        c->LayoutNow();
        std::vector<engine::ui::Text*> texts;
        Canvas()->GetComponentsInChildren<engine::ui::Text>(texts);
        for (engine::ui::Text* t : texts) {
            // Hidden labels are passed over without a failure, so a screen that never opened would
            // go unmeasured.
            if (!engine::ui::IsShown(t->gameObject()) || t->text.empty()) continue;
            auto* rt = engine::ui::RectOf(t->gameObject());
            t->LayoutFor(*rt, c->Scale());
            // EXPECT rather than ASSERT, so one run reports every label that overflows.
            EXPECT_TRUE(t->Fits())
                << what << ": " << t->gameObject()->name << " \"" << t->text << "\" in "
                << rt->worldRect.size.x << "x" << rt->worldRect.size.y;
        }
    }
};

TEST_P(TextFitTest, LongestTextsFitTheirBoxes) {
    // Fitting depends on real glyph widths, so without the font the test is skipped rather than
    // failed.
    if (!engine::ui::FontMetrics::HasFont()) GTEST_SKIP() << "no DejaVu Sans on this system";
    Zorvat::MatchChoice choice;
    choice.tutorials = true;
    BootInterface(choice);
    ZORVAT_UI::UITutorialControl* tips = ZORVAT_UI::UITutorialControl::instance;
    ASSERT_NE(tips, nullptr);
    Tessik::ResourceManager::SetResourceVal({9999999});
    Tessik::GameControl::SetPlayerLife(100);
    ZORVAT_UI::UIHUD::instance->score = 99999999;
    Frames(2);
    ExpectAllFit("HUD");

    for (Zorvat::UnitTower* t : Tessik::BuildManager::GetTowerListDB()) {
        ZORVAT_UI::UITowerInfo::Show(t);
        ExpectAllFit("tower info of " + t->unitName);
        ZORVAT_UI::UITowerInfo::ShowUpgrade(t);
        ExpectAllFit("upgrade preview of " + t->unitName);
    }
    ZORVAT_UI::UITowerInfo::Hide();

    ZORVAT_UI::UIWaveInfo::Show();
    Frames(20);
    // The index counts from 0 and the label from 1: the last turn, i = 54, reports "wave 55".
    for (int i = 0; i < 55; ++i) {
        ZORVAT_UI::UIWaveInfo::instance->currentIdx = i;
        ZORVAT_UI::UIWaveInfo::instance->UpdateDisplay();
        ExpectAllFit("wave " + std::to_string(i + 1));
    }
    ZORVAT_UI::UIWaveInfo::Hide();
    Frames(20);

    // Every tutorial pop-up and help page.
    for (ZORVAT_UI::UITutorialPopup* p : tips->AllPopups()) {
        // Opened by hand instead of by its trigger; HideInstant then clears it without waiting for
        // a fade, so the next one is measured alone.
        p->gameObject()->SetActive(true);
        p->canvasGroup->alpha = 1.f;
        ExpectAllFit("tutorial pop-up " + p->gameObject()->name);
        p->HideInstant();
    }
    ZORVAT_UI::UITutorial::Show();
    Frames(20);
    for (size_t i = 0; i < ZORVAT_UI::UITutorial::instance->pageObjList.size(); ++i) {
        ZORVAT_UI::UITutorial::instance->page = static_cast<int>(i);
        ZORVAT_UI::UITutorial::instance->UpdatePage();
        ExpectAllFit("help page " + std::to_string(i + 1));
    }
    ZORVAT_UI::UITutorial::Hide();
    Frames(20);

    // Every catalogue type's card at every level, in the match and in menu mode (with the
    // gallery's longest record line), and the elements overview.
    ZORVAT_UI::UITowerInfoDetailView::menuRecord = ZORVAT_UI::UIM_Towers::RecordText;
    for (const auto& t : Assets::TowerDefinitions::TowerDefinitions::GetTowers()) {
        for (bool menu : {false, true}) {
            ZORVAT_UI::UITowerInfoDetailView::Open(menu, t->Number());
            Frames(15);
            // Levels count from 1: a type with three stat entries is measured at 1, 2 and 3.
            for (size_t lv = 1; lv <= t->LevelStats().size(); ++lv) {
                ZORVAT_UI::UITowerInfoDetailView::instance->GetTowerLevelData(static_cast<int>(lv));
                ExpectAllFit("card of " + t->Name() + " level " + std::to_string(lv));
            }
        }
    }
    // The hook is static and would otherwise carry over into later tests.
    ZORVAT_UI::UITowerInfoDetailView::menuRecord = nullptr;
    ZORVAT_UI::UITowerInfoDetailView::instance->Hide();
    Frames(15);
    ZORVAT_UI::UIElementsView::Show();
    Frames(15);
    ExpectAllFit("elements overview");
    ZORVAT_UI::UIElementsView::Hide();
    Frames(15);

    // The message outlives the 40 frames below, so it is measured together with the pop-up.
    ZORVAT_UI::UIGameMessage::DisplayMessage("You have acquired Level 3 Darkness Element!");
    ZORVAT_UI::UIPauseMenu::Show();
    Frames(20);
    ZORVAT_UI::UIPauseMenu::instance->OnMenuButton();
    Frames(20);
    ExpectAllFit("pause menu pop-up");
}

// The campaign tutorial's pop-ups, each opened on its own.
TEST_P(TextFitTest, CampaignPopupsFit) {
    if (!engine::ui::FontMetrics::HasFont()) GTEST_SKIP() << "no DejaVu Sans on this system";
    Zorvat::MatchChoice choice;
    choice.campaign = 3;
    BootInterface(choice);
    ZORVAT_UI::UICampaignTutorial* t = ZORVAT_UI::UICampaignTutorial::instance;
    ASSERT_NE(t, nullptr);
    // Pointers to the reference fields let one loop open all six, whatever order the campaign
    // shows them in.
    for (auto* r : {&t->startSpawnPopup, &t->waveInfoPopup, &t->summonPopup, &t->buildElementPopup,
                    &t->combinePopup, &t->gainManaPopup}) {
        ZORVAT_UI::UICampaignTutorialPopup* p = r->Get();
        p->Show();
        Frames(20);
        ExpectAllFit("campaign pop-up " + p->gameObject()->name);
        p->Hide();
        Frames(20);
    }
}

// Two tests at three sizes make six cases; 1024x600 is also slightly narrower in shape (1.71 to 1)
// than the two 16:9 sizes (1.78 to 1).
INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                           glm::ivec2(1024, 600)));

}  // namespace
