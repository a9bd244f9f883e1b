// The campaign tutorial: its pop-ups stop the game and show each time they are asked, and the
// first campaign level is won by the first element gained.
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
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

}  // namespace
