// The campaign tutorial: its pop-ups stop the game and show each time they are asked, and the
// first campaign level is won by the first element gained.
#include <functional>

#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/ui/match/TutorialArrow.h"
#include "game/ui/match/UICampaignTutorial.h"
#include "game/ui/match/UITutorialControl.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using ZORVAT_UI::UICampaignTutorial;

class CampaignTutorialTest : public UIFixture {};

TEST_F(CampaignTutorialTest, CampaignOneIsWonByTheFirstElement) {
    Zorvat::MatchChoice c;
    c.campaign = 1;
    c.tutorials = true;
    BootInterface(c);
    ASSERT_NE(UICampaignTutorial::instance, nullptr);
    EXPECT_EQ(ZORVAT_UI::UITutorialControl::instance, nullptr);  // no tips over the campaign's
    Frames(30);
    ASSERT_TRUE(UICampaignTutorial::instance->startSpawnPopup->IsOpen());
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    Click(W("StartSpawnPopup", "CloseButton"));
    Frames(2);
    EXPECT_FALSE(UICampaignTutorial::instance->startSpawnPopup->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    // Shown again when asked again: no once-only rule here.
    UICampaignTutorial::instance->startSpawnPopup->Show();
    EXPECT_TRUE(UICampaignTutorial::instance->startSpawnPopup->IsOpen());
    Frames(20);
    Click(W("StartSpawnPopup", "CloseButton"));
    Frames(120);  // past the first second of game time
    EXPECT_FALSE(Tessik::GameControl::IsGameOver());
    EXPECT_EQ(UICampaignTutorial::instance->campaignID, 1);
    EXPECT_GT(engine::Time::time, 1.0);
    Zorvat::ZorLogic::UnlockElement(2);
    EXPECT_EQ(Zorvat::ZorLogic::GetPlayerElementProgress(2), 1);
    Frames(10);
    EXPECT_TRUE(Tessik::GameControl::IsGameOver());
}

// The pop-ups point at what they name: the first one at Next wave, campaign 2's at the owned
// element's build button; Space closes a pop-up and does not also call the wave.
TEST_F(CampaignTutorialTest, PopupsPointAtTheirButtonsAndSpaceClosesThem) {
    struct Case {
        int campaign;
        std::string popup;
        std::function<engine::GameObject*()> target;
    };
    const std::vector<Case> cases = {
        {1, "StartSpawnPopup", [] { return W("MatchButtons", "SpawnButton"); }},
        {2, "BuildElementPopup",
         [] { return ZORVAT_UI::UITutorialControl::OwnedElementBuildButtons().at(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        Zorvat::MatchChoice choice;
        choice.campaign = c.campaign;
        BootInterface(choice);
        Frames(30);
        ASSERT_TRUE(Shown(W(c.popup)));
        ASSERT_EQ(ZORVAT_UI::UITutorialControl::OwnedElementBuildButtons().size(),
                  c.campaign == 2 ? 1u : 0u);
        engine::GameObject* pointer = W(c.popup, "Pointer1");
        auto* arrow = pointer->GetComponent<ZORVAT_UI::TutorialArrow>();
        EXPECT_EQ(arrow->target.Get(), c.target());
        // The pointer's tip sits at the target's edge, within its width.
        const auto r = engine::ui::RectOf(c.target())->worldRect;
        const auto p = engine::ui::RectOf(pointer)->worldRect;
        EXPECT_NEAR(p.centre().x, r.centre().x, r.size.x / 2);
        EXPECT_LT(engine::ui::RectOf(W(c.popup, "Pointer2"))->worldRect.min.x, -9999.f);
        Key(SDLK_SPACE);
        Frames(20);
        EXPECT_FALSE(Shown(W(c.popup)));
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
        EXPECT_FALSE(Tessik::GameControl::IsGameStarted());  // Space did not call a wave
        ResetStatics();
    }
}

}  // namespace
