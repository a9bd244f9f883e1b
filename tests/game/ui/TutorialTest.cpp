// The tips tutorial of a first match, through the widget tree: which pop-up each match event
// opens and after how long, once only, the close button's guard, the stopped game and the time
// scale given back, pointers over the buttons they name, and the matches that get no tips.
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/ui/match/TutorialArrow.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UITutorialPopup.h"
#include "game/ui/match/UIZorSummon.h"
#include "game/waves/SpawnManager.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using ZORVAT_UI::UITutorialControl;
using ZORVAT_UI::UITutorialPopup;

class TutorialTest : public UIFixture {
  public:
    using UIFixture::TapAt;

  protected:
    void BootTips(Zorvat::MatchChoice c = {}) {
        c.tutorials = true;
        BootInterface(c);
        ASSERT_NE(UITutorialControl::instance, nullptr);
    }
    static UITutorialPopup* Popup(const std::string& name) {
        engine::GameObject* g = W(name);
        return g ? g->GetComponent<UITutorialPopup>() : nullptr;
    }
    static std::string OpenPopup() {
        for (UITutorialPopup* p : UITutorialControl::instance->AllPopups())
            if (p->IsOpen()) return p->gameObject()->name;
        return "";
    }
    // Frames until a pop-up opens (at most `limit`); the game seconds that took.
    static double UntilOpen(int limit = 1200) {
        const double start = engine::Time::time;
        for (int i = 0; i < limit && OpenPopup().empty(); ++i) Frames(1);
        return engine::Time::time - start;
    }
    // Past the guard, then the close button.
    static void Close() {
        Frames(20);
        Click(W("TutorialCloseButton"));
        Frames(20);
    }
};

// The first pop-up, one frame after the start: the game stops, a tap on close within 0.25 s
// of real time does nothing, after it the pop-up closes and the game runs again.
TEST_F(TutorialTest, FirstPopupStopsTheGameAndTheCloseButtonWaitsAQuarterSecond) {
    BootTips();
    const double waited = UntilOpen();
    EXPECT_EQ(OpenPopup(), "InitialManaPopup");
    EXPECT_NEAR(waited, 0.25 + 1.0 / 60, 2.0 / 60);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    ASSERT_TRUE(Shown(W("TutorialCloseButton")));
    Click(W("TutorialCloseButton"));  // a few frames after it opened
    EXPECT_EQ(OpenPopup(), "InitialManaPopup");
    Close();
    EXPECT_EQ(OpenPopup(), "");
    EXPECT_FALSE(Shown(W("InitialManaPopup")));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(Shown(W("TutorialCloseButton")));
}

// The pointer of the first pop-up sits on the mana button it names, and bobs in real time.
TEST_F(TutorialTest, PointerSitsOnTheButtonItNames) {
    BootTips();
    UntilOpen();
    Frames(20);
    auto* arrow = W("InitialManaPopup", "Pointer1")->GetComponent<ZORVAT_UI::TutorialArrow>();
    const engine::ui::Rect a = engine::ui::RectOf(arrow->gameObject())->worldRect;
    const engine::ui::Rect b = engine::ui::RectOf(W("ManaButton"))->worldRect;
    EXPECT_NEAR(a.centre().x, b.centre().x, 1.f);
    EXPECT_TRUE(arrow->pointsUp);  // the mana button is near the top: the pointer is below it
    EXPECT_GE(a.min.y, b.max().y - 1.f);
    EXPECT_FALSE(Shown(W("InitialManaPopup", "Pointer2")) &&
                 engine::ui::RectOf(W("InitialManaPopup", "Pointer2"))->worldRect.min.x > -1000);
    EXPECT_FLOAT_EQ(ZORVAT_UI::TutorialArrow::Bob(0.0), 0.f);
    EXPECT_FLOAT_EQ(ZORVAT_UI::TutorialArrow::Bob(3.14159265 / 6), -0.5f);
}

// The trigger table: what happens, the pop-up it opens and its delay in game seconds.
TEST_F(TutorialTest, EachEventOpensItsPopupAfterItsDelay) {
    struct Row {
        const char* what;
        Zorvat::_GameMode mode;
        std::function<void(TutorialTest&)> act;
        const char* popup;
        double delay;
    };
    auto waveCleared = [](int index) {
        return [index](TutorialTest&) {
            Zorvat::SpawnManager::instance->currentWaveID = index;
            Zorvat::SpawnManager::onWaveClearedE.Raise();
        };
    };
    auto newWave = [](int wave) {
        return [wave](TutorialTest&) { Zorvat::SpawnManager::onNewWaveE.Raise(wave); };
    };
    using M = Zorvat::_GameMode;
    const std::vector<Row> rows = {
        {"a build point tapped", M::Classic,
         [](TutorialTest& t) { t.TapAt(t.ScreenOf(t.Tile(5))); }, "BuildMenuPopup", 0.5},
        {"the free pick spent", M::Classic,
         [](TutorialTest&) { ZORVAT_UI::UIZorSummon::SummonElement(1); }, "GainFirstElementPopup",
         1.5},
        {"wave 1 starts", M::Classic, newWave(1), "GainInterestPopup", 8},
        {"wave 2 starts", M::Classic, newWave(2), "WaveInfoPopup", 10},
        {"wave 3 starts", M::Classic, newWave(3), "FastForwardPopup", 5},
        {"wave index 4 cleared, Classic", M::Classic, waveCleared(4), "GainFirstManaPopup", 1.5},
        {"wave index 2 cleared, Express", M::Express, waveCleared(2), "GainFirstManaPopup", 1.5},
        {"wave index 9 cleared, Classic", M::Classic, waveCleared(9), "GainSecondManaPopup", 1.5},
        {"wave index 2 cleared, Classic", M::Classic, waveCleared(2), "", 0},
        {"wave index 9 cleared, Express", M::Express, waveCleared(9), "", 0},
        {"wave 4 starts", M::Classic, newWave(4), "", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Zorvat::MatchChoice c;
        c.mode = r.mode;
        BootTips(c);
        UntilOpen();
        Close();  // the first pop-up
        r.act(*this);
        const double waited = UntilOpen(r.popup[0] ? 1200 : 900);
        EXPECT_EQ(OpenPopup(), r.popup);
        if (r.popup[0]) {
            EXPECT_NEAR(waited, r.delay, 2.5 / 60);
        }
        TearDown();
        SetUp();
    }
}

// Gains of the free pick and a second element: 1, then 2 elements owned; then a level 2.
TEST_F(TutorialTest, ElementGainsPointAtTheBuildButtonsOfTheOwnedElements) {
    BootTips();
    UntilOpen();
    Close();
    ZORVAT_UI::UIZorSummon::SummonElement(3);  // Earth, the free pick
    UntilOpen();
    EXPECT_EQ(OpenPopup(), "GainFirstElementPopup");
    Frames(2);
    // The build panel opens for it, its pointer on Earth's tower (build ID 5).
    EXPECT_TRUE(Shown(W("BuildPanel")));
    const auto* earth =
        engine::ui::RectOf(ZORVAT_UI::UIBuildButton::instance->buttonList[5].rootObj);
    const auto* p1 = engine::ui::RectOf(W("GainFirstElementPopup", "Pointer1"));
    EXPECT_NEAR(p1->worldRect.centre().x, earth->worldRect.centre().x, 1.f);
    EXPECT_LT(engine::ui::RectOf(W("GainFirstElementPopup", "Pointer2"))->worldRect.min.x, -1000);
    Close();
    // The panel it opened was the first build panel of the match: its own hint follows.
    UntilOpen();
    EXPECT_EQ(OpenPopup(), "BuildMenuPopup");
    Close();
    EXPECT_FALSE(Shown(W("BuildPanel")));  // no build point: it closed again with the pop-up

    Zorvat::ZorLogic::UnlockElement(0);  // Water: two owned
    UntilOpen();
    EXPECT_EQ(OpenPopup(), "GainSecondElementPopup");
    Frames(2);
    const auto& b = ZORVAT_UI::UIBuildButton::instance->buttonList;
    EXPECT_NEAR(engine::ui::RectOf(W("GainSecondElementPopup", "Pointer1"))->worldRect.centre().x,
                engine::ui::RectOf(b[2].rootObj)->worldRect.centre().x, 1.f);
    EXPECT_NEAR(engine::ui::RectOf(W("GainSecondElementPopup", "Pointer2"))->worldRect.centre().x,
                engine::ui::RectOf(b[5].rootObj)->worldRect.centre().x, 1.f);
    Close();

    Zorvat::ZorLogic::UnlockElement(0);  // Water level 2
    UntilOpen();
    EXPECT_EQ(OpenPopup(), "GainLevel2ElementPopup");
    EXPECT_EQ(UITutorialControl::instance->maxZorLevel, 2);
    EXPECT_EQ(UITutorialControl::instance->zorCount, 2);
}

// An Arrow built with an element owned: the hint points at the element's combine button beside
// the new tower; all six elements: the hint opens the build panel and points at Periodic.
TEST_F(TutorialTest, UpgradeAndAllElementHintsPointAtTheirButtons) {
    BootTips();
    UntilOpen();
    Close();
    ZORVAT_UI::UIZorSummon::SummonElement(1);  // Fire, the free pick
    for (int i = 0; i < 2; ++i) {              // its hint and the build panel's
        UntilOpen();
        Close();
    }
    TapAt(ScreenOf(Tile(5)));
    Frames(2);
    ASSERT_TRUE(Shown(W("BuildPanel")));
    for (int i = 0; i < 2; ++i) Click(ZORVAT_UI::UIBuildButton::instance->buttonList[0].rootObj);
    std::string seen;
    while (!seen.empty() || UntilOpen(300) < 5.0) {
        seen = OpenPopup();
        if (seen.empty() || seen == "UpgradeBasicTowerPopup") break;
        Close();
    }
    ASSERT_EQ(seen, "UpgradeBasicTowerPopup");
    Frames(2);
    // Fire's combine button is the fourth of the ring's six, after the upgrade button.
    engine::GameObject* fire = ZORVAT_UI::UITowerButton::instance->buttonList[4].rootObj;
    ASSERT_TRUE(Shown(fire));
    auto* arrow = W("UpgradeBasicTowerPopup", "Pointer1")->GetComponent<ZORVAT_UI::TutorialArrow>();
    EXPECT_EQ(arrow->target.Get(), fire);
    EXPECT_NEAR(engine::ui::RectOf(arrow->gameObject())->worldRect.centre().x,
                engine::ui::RectOf(fire)->worldRect.centre().x, 1.f);
    Close();
    for (int i = 0; i < 6 && UntilOpen(150) >= 0 && !OpenPopup().empty(); ++i) Close();

    for (int e = 0; e < 6; ++e)
        if (Zorvat::ZorLogic::GetPlayerElementProgress(e) == 0) Zorvat::ZorLogic::UnlockElement(e);
    for (int i = 0; i < 8; ++i) {
        UntilOpen();
        if (OpenPopup() == "GainAllElementPopup") break;
        Close();
    }
    ASSERT_EQ(OpenPopup(), "GainAllElementPopup");
    Frames(2);
    engine::GameObject* periodic = ZORVAT_UI::UIBuildButton::instance->buttonList[8].rootObj;
    // The pop-up opened the build panel, and the third-element hint closed just before it does
    // not take the panel away again.
    Frames(30);
    EXPECT_TRUE(Shown(periodic));
    EXPECT_EQ(W("GainAllElementPopup", "Pointer1")
                  ->GetComponent<ZORVAT_UI::TutorialArrow>()
                  ->target.Get(),
              periodic);
}

// The first-element pop-up asked for twice (a second gain within its delay) shows once.
TEST_F(TutorialTest, APopupAskedForTwiceShowsOnce) {
    BootTips();
    UntilOpen();
    Close();
    ZORVAT_UI::UIZorSummon::SummonElement(1);
    Frames(30);
    Zorvat::ZorLogic::UnlockElement(1);  // Fire level 2: one element still, asked again
    EXPECT_GT(UntilOpen(), 0.5);
    EXPECT_EQ(OpenPopup(), "GainFirstElementPopup");
    Close();
    // The level-2 hint and the build panel's were waiting; the first-element one does not
    // come back.
    std::vector<std::string> next;
    for (int i = 0; i < 3 && UntilOpen(300) >= 0 && !OpenPopup().empty(); ++i) {
        next.push_back(OpenPopup());
        Close();
    }
    EXPECT_EQ(next, (std::vector<std::string>{"GainLevel2ElementPopup", "BuildMenuPopup"}));
    UntilOpen(300);  // nothing more
    EXPECT_EQ(OpenPopup(), "");
}

// Fast-forward on: the pop-up stops the game and gives the fast scale back.
TEST_F(TutorialTest, TheTimeScaleFoundIsGivenBack) {
    BootTips();
    UntilOpen();
    Close();
    Click(W("FFButton"));
    Frames(1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale, 2.5f);
    Zorvat::SpawnManager::onNewWaveE.Raise(3);
    UntilOpen();
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    Key(SDLK_p);  // the pop-up has the keys: no pause menu over it
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Play);
    Frames(20);
    Key(SDLK_RETURN);
    Frames(2);
    EXPECT_EQ(OpenPopup(), "");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2.5f);
}

// No tips with a modifier, in development mode, with tutorials off in the settings, or in a
// match nobody plays through the interface.
TEST_F(TutorialTest, NoTipsWithAModifierOrTutorialsOff) {
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        Zorvat::MatchChoice c;
        c.tutorials = k != 4;
        c.chaos = k == 0;
        c.rush = k == 1;
        c.devMode = k == 2;
        Zorvat::MatchHooks hooks;
        if (k == 3)
            hooks.openStore = [] {
                engine::Store::UseMemory();
                engine::Store::Get().SetInt("ZorTutorial", 0);
            };
        c.withInterface = true;
        c.seed = 12345;
        std::string error;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c, &error, hooks)) << error;
        Frames(60);
        EXPECT_EQ(UITutorialControl::instance, nullptr);
        EXPECT_EQ(W("Tutorial"), nullptr);
        TearDown();
        SetUp();
    }
    // And a headless match without an interface has none either.
    Zorvat::MatchChoice c;
    c.tutorials = true;
    ASSERT_TRUE(Zorvat::MatchSession::Start(c));
    Frames(60);
    EXPECT_EQ(UITutorialControl::instance, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
}

}  // namespace
