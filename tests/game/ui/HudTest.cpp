// The HUD and the wave-score pop-up: score counting, the spawn button in Rush mode,
// fast-forward with pause, the wave button's ability, the pop-up's labels and the number format
// of the game-over menu.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/TextOverlay.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIScoreDisplay.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorSpawnInfo.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;
using ZORVAT_UI::UIHUD;

class HudTest : public UIFixture {};

TEST_F(HudTest, DisplayedScoreClosesTheGapAsDesigned) {
    BootInterface();
    UIHUD& hud = *UIHUD::instance;
    hud.score = 0;
    Zorvat::ZorScoreManager::SetScore(10);
    Frames(10);
    EXPECT_EQ(hud.score, 10.f);
    Frames(1);  // the label shows the count of the frame before
    EXPECT_EQ(Read(W("ScoreText")), "10");
    hud.score = 0;
    Zorvat::ZorScoreManager::SetScore(1000);
    Frames(1);
    EXPECT_EQ(hud.score, 50.f);  // 5 % of the gap
}

TEST_F(HudTest, RushModeNeverOffersTheNextWave) {
    Zorvat::MatchChoice rush;
    rush.rush = true;
    BootInterface(rush);
    EXPECT_FALSE(Shown(W("SpawnButton")));
    UIHUD::instance->OnEnableSpawn();
    EXPECT_FALSE(Shown(W("SpawnButton")));
}

TEST_F(HudTest, FastForwardTogglesAndPauseSwitchesItOff) {
    BootInterface();
    Click(W("FFButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2.5f);
    Click(W("FFButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    Click(W("FFButton"));
    Key(SDLK_p);  // pause by key while fast
    Frames(1);    // the action is a command: it applies at the start of the next frame
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    Frames(20);
    Key(SDLK_p);
    Frames(1);  // the action is a command: it applies at the start of the next frame
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(UIHUD::IsFastForward());
}

TEST_F(HudTest, TheHudNamesTheDifficultyAndTheSpeed) {
    BootInterface();  // a match started without the menu: Very Hard
    EXPECT_EQ(Read(W("DifficultyText")), "Difficulty: Very Hard");
    EXPECT_EQ(Read(W("MatchButtons", "SpeedText")), "x1");
    Click(W("FFButton"));
    Frames(1);
    EXPECT_EQ(Read(W("MatchButtons", "SpeedText")), "x2.5");
    Key(SDLK_p);  // paused: the label keeps the speed
    Frames(2);
    EXPECT_EQ(Read(W("MatchButtons", "SpeedText")), "x2.5");
    Key(SDLK_p);
    Frames(2);
    EXPECT_EQ(Read(W("MatchButtons", "SpeedText")), "x1");
}

TEST_F(HudTest, ALeakFlashesTheLivesAndPulsesTheEdges) {
    BootInterface();
    EXPECT_FALSE(Shown(W("LifeLossText")));
    GameControl::OnUnitReachDestination(1);
    Frames(2);
    EXPECT_EQ(Read(W("LifeText")), "9");
    EXPECT_TRUE(Shown(W("LifeLossText")));
    EXPECT_EQ(Read(W("LifeLossText")), "-1");
    EXPECT_TRUE(Shown(W("LeakEdge")));
    EXPECT_LT(UIHUD::instance->lbLife->color.g, ZORVAT_UI::UIStyle::kText.g - 100)
        << "the counter is red at first";
    Frames(70);  // a little over a second of real time
    EXPECT_FALSE(Shown(W("LifeLossText")));
    EXPECT_FALSE(Shown(W("LeakEdge")));
    EXPECT_EQ(UIHUD::instance->lbLife->color, ZORVAT_UI::UIStyle::kText);
}

// A creep that finishes its lap floats the lives it cost in red where it left the path.
TEST_F(HudTest, ALeakShowsItsCostWhereTheCreepLeftThePath) {
    BootInterface();
    struct Seen {
        std::string msg;
        engine::Color color;
        float fromCreep;
    };
    std::vector<Seen> seen;
    const auto token =
        ZORVAT_UI::TextOverlay::onTextOverlayE.Subscribe([&](const ZORVAT_UI::TextOverlay& t) {
            float nearest = 1e9f;
            for (auto* c : engine::FindObjectsOfType<Zorvat::UnitCreep>())
                nearest = std::min(nearest, glm::distance(glm::vec2(c->transform()->position().x,
                                                                    c->transform()->position().z),
                                                          glm::vec2(t.pos.x, t.pos.z)));
            seen.push_back({t.msg, t.color, nearest});
        });
    ASSERT_TRUE(Click(W("SpawnButton")));
    for (int i = 0; i < 120 && GameControl::GetPlayerLife() == 10; ++i) Seconds(1.0);
    ZORVAT_UI::TextOverlay::onTextOverlayE.Unsubscribe(token);
    ASSERT_LT(GameControl::GetPlayerLife(), 10) << "no creep finished its lap";
    const auto leak =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.msg == "-1"; });
    ASSERT_NE(leak, seen.end());
    EXPECT_EQ(leak->color, GameControl::kLeakText);
    EXPECT_LT(leak->fromCreep, 1.f);  // at the creep that leaked, not at the counter
}

TEST_F(HudTest, AButtonLightsWhileThePointerIsOverIt) {
    BootInterface();
    engine::GameObject* pause = W("PauseButton");
    ASSERT_NE(pause, nullptr);
    engine::GameObject* light = engine::ui::Find(pause, "HoverHighlight");
    ASSERT_NE(light, nullptr);
    const auto& r = engine::ui::RectOf(pause)->worldRect;
    const glm::vec2 centre = (r.min + r.size * 0.5f) / ZORVAT_UI::UIMainControl::GetScaleFactor();
    Frame({TestEvents::Motion({640.f, 400.f})});
    Frames(1);
    EXPECT_FALSE(light->activeSelf());
    Frame({TestEvents::Motion(centre)});
    Frames(1);
    EXPECT_TRUE(light->activeSelf());
    Frame({TestEvents::Motion({640.f, 400.f})});
    Frames(1);
    EXPECT_FALSE(light->activeSelf());
}

// A resumed match shows the wave it was saved at and counts down to the next one, as after any
// cleared wave.
TEST_F(HudTest, AResumedMatchShowsItsWaveAndTheCountdown) {
    engine::Store::UseMemory();
    Zorvat::MatchChoice choice;
    choice.withInterface = true;
    choice.saveLoad = true;
    choice.difficulty = static_cast<int>(Zorvat::_Difficulty::VeryHard);
    Zorvat::MatchHooks keep;
    keep.openStore = [] {};  // one store in memory for both runs
    ASSERT_TRUE(Zorvat::MatchSession::Start(choice, nullptr, keep));
    Zorvat::SpawnManager::SetCurrentWaveID(10);  // wave 11 cleared
    Zorvat::ZorSave::Save();
    ASSERT_TRUE(Zorvat::MatchSession::ResumeSaved(choice, nullptr, keep));
    ASSERT_TRUE(Zorvat::MatchSession::Resumed());
    Frames(2);
    EXPECT_EQ(Read(W("SpawnInfoButton", "Text")), "11");
    const float wait = Zorvat::SpawnManager::GetTimeUntilNextWave();
    EXPECT_NEAR(wait, Zorvat::ZorSpawnInfo::GetDurationToNextWave(11), 0.1f);
    EXPECT_NE(Read(W("TimerText")).find("Next Wave in"), std::string::npos);
    EXPECT_TRUE(Shown(W("TimerBackground")));
}

TEST_F(HudTest, WaveButtonShowsTheAbilityOnlyWhenThereIsOne) {
    BootInterface();
    UIHUD& hud = *UIHUD::instance;
    hud.UpdateWaveButton(3, 0);
    EXPECT_EQ(Read(W("SpawnInfoButton", "Text")), "3");
    EXPECT_EQ(Read(W("SpawnInfoButton", "TextAlt")).find('\n'), std::string::npos);
    EXPECT_FALSE(hud.butSpawnInfo.imgIcon->gameObject()->activeSelf());
    hud.UpdateWaveButton(3, 7);
    EXPECT_NE(Read(W("SpawnInfoButton", "TextAlt")).find("\n(TimeLapse)"), std::string::npos);
    EXPECT_TRUE(hud.butSpawnInfo.imgIcon->gameObject()->activeSelf());
}

TEST_F(HudTest, WaveScorePopUpLabelsAndTapToClose) {
    BootInterface();
    using ZORVAT_UI::UIScoreDisplay;
    Zorvat::WaveScore s;
    s.waveIndex = 4;
    s.baseScore = 120;
    s.difficultyMul = 1.5f;
    s.missed = 2;
    s.speedMul = 1.4f;
    s.totalBonus = 340;
    UIScoreDisplay::Show(s);
    Frames(12);
    EXPECT_TRUE(Shown(W("ScoreDisplay")));
    EXPECT_EQ(Read(W("ScoreDisplay", "WaveText")), "- Wave 4 Cleared! -");
    EXPECT_EQ(Read(W("ScoreDisplay", "BaseScoreText")), "Base Score: 120");
    EXPECT_EQ(Read(W("ScoreDisplay", "DifficultyText")), "Difficulty Bonus: x1.5");
    EXPECT_EQ(Read(W("ScoreDisplay", "CleanText")), "2 Lives Lost");
    EXPECT_EQ(UIScoreDisplay::instance->labelCleanBonus->color, (engine::Color{255, 0, 0}));
    EXPECT_EQ(Read(W("ScoreDisplay", "SpeedText")), "Speed Bonus: x1.4");
    EXPECT_EQ(Read(W("ScoreDisplay", "TotalText")), "Total Bonus: 340");
    PressAt({640, 600});  // a press anywhere closes it
    EXPECT_FALSE(Shown(W("ScoreDisplay")));
    ReleaseAt({640, 600});

    s.waveIndex = 56;  // a bonus boss wave: no clean or speed bonus
    UIScoreDisplay::Show(s);
    EXPECT_EQ(Read(W("ScoreDisplay", "CleanText")), "Clean Bonus: -");
    EXPECT_EQ(Read(W("ScoreDisplay", "SpeedText")), "Speed Bonus: -");
    EXPECT_EQ(UIScoreDisplay::instance->labelSpeedBonus->color, (engine::Color{128, 128, 128}));
    Seconds(3.5);
    Frames(12);
    EXPECT_FALSE(Shown(W("ScoreDisplay")));
}

TEST(GameOverNumbers, ThousandsAreGrouped) {
    EXPECT_EQ(ZORVAT_UI::UIGameOverMenu::Grouped(1234567), "1,234,567");
    EXPECT_EQ(ZORVAT_UI::UIGameOverMenu::Grouped(999), "999");
    EXPECT_EQ(ZORVAT_UI::UIGameOverMenu::Grouped(1000), "1,000");
    EXPECT_EQ(ZORVAT_UI::UIGameOverMenu::Grouped(-12345), "-12,345");
}

}  // namespace
