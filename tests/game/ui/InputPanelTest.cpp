// The map input's tap rules, the wave information panel, the build panel's element rules, the
// summon panel, the overlay pools and the tile markers.
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorBuildSetting.h"
#include "game/core/ZorLogic.h"
#include "game/scene/TextOverlay.h"
#include "game/towers/UnitTower.h"
#include "game/ui/kit/ZorLog.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIOverlay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::GameControl;
using Zorvat::SelectionControl;
using Zorvat::ZorLogic;

class InputPanelTest : public UIFixture {
  protected:
    static constexpr glm::vec2 kGround{40.f, 560.f};  // trees, clear of panels and platforms
    // A press and a release `held` seconds apart, the release `moved` pixels away.
    void Press(glm::vec2 at, double held, glm::vec2 moved = glm::vec2(0.f)) {
        PressAt(at);
        Frames(std::max(0, static_cast<int>(held * 60.0) - 1));
        ReleaseAt(at + moved);
    }
    // Builds an Arrow on tile `i` through the panel and waits for its construction.
    Zorvat::UnitTower* BuildArrow(size_t i) {
        TapAt(ScreenOf(Tile(i)));
        Frames(15);  // the panel fades in
        Click(W("BuildPanel", "BuildButton"));
        Click(W("BuildPanel", "BuildButton"));
        auto all = Tessik::BuildManager::GetAllTowerList();
        EXPECT_FALSE(all.empty());
        if (all.empty()) return nullptr;
        Seconds(all.back()->GetBuildDuration() + 0.3);
        TapAt(kGround);
        Frames(30);
        return all.back();
    }
    static glm::vec2 Body(Zorvat::UnitTower* t) {
        return ScreenOf(t->transform()->position() + glm::vec3(0.f, 0.5f, 0.f));
    }
};

TEST_F(InputPanelTest, AnUpgradeKeyWithoutAnUpgradeSaysWhy) {
    BootInterface();
    Zorvat::UnitTower* arrow = BuildArrow(5);
    ASSERT_NE(arrow, nullptr);
    TapAt(Body(arrow));
    Frames(15);
    ASSERT_TRUE(Shown(W("TowerButtons")));
    Key(SDLK_u);
    Frames(1);
    const auto shown = ZORVAT_UI::UIGameMessage::Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Upgrade Arrow by combining it with an element");
}

TEST_F(InputPanelTest, LongPressesAndDragsAreNotTaps) {
    BootInterface();
    const glm::vec2 tile = ScreenOf(Tile(5));
    Press(tile, 0.6);
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 0);
    Frames(30);
    Press(tile, 0.1, {31.f, 0.f});
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 0);
    Frames(30);
    Press(tile, 0.1, {8.f, 0.f});
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 1);
    // A tap on open ground clears the tile and closes the build panel.
    Frames(30);
    TapAt(kGround);
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 0);
    Frames(15);
    EXPECT_FALSE(Shown(W("BuildPanel")));
    EXPECT_EQ(ZORVAT_UI::UIMainControl::GetCreepIcon(-1), nullptr);
    EXPECT_EQ(ZORVAT_UI::UIMainControl::GetCreepIcon(7), nullptr);
    EXPECT_NE(ZORVAT_UI::UIMainControl::GetCreepIcon(6), nullptr);
    // A touchpad tap or a quick click: press and release in one frame is still a tap.
    Frames(30);
    const glm::vec2 now = ScreenOf(Tile(5));  // the drags above moved the view
    Frame({TestEvents::Motion(now), TestEvents::Button(SDL_MOUSEBUTTONDOWN, now),
           TestEvents::Button(SDL_MOUSEBUTTONUP, now)});
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 1);
}

TEST_F(InputPanelTest, DoubleTapSelectsEverySimilarTower) {
    BootInterface();
    Tessik::ResourceManager::SetResourceVal({1000});
    Zorvat::UnitTower* a = BuildArrow(5);
    Zorvat::UnitTower* b = BuildArrow(40);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
    TapAt(Body(a));
    ASSERT_EQ(SelectionControl::GetSelectedTowerList(), std::vector<Zorvat::UnitTower*>{a});
    Frames(17);  // 0.3 s after the first tap
    TapAt(Body(a));
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 2);
    EXPECT_TRUE(SelectionControl::IsTowerSelected(b));

    TapAt(kGround);
    Frames(30);
    TapAt(Body(a));
    Frames(23);  // 0.4 s: two single taps, the second deselects
    TapAt(Body(a));
    EXPECT_EQ(SelectionControl::GetSelectedTowerCount(), 0);
}

TEST_F(InputPanelTest, AClickThatClosesItsPanelDoesNotReachTheMap) {
    BootInterface();
    // A tower whose ring puts the sell button over a free platform tile.
    const glm::vec2 offset =
        ZORVAT_UI::UIBuildButton::GetPieMenuPos(8, {}, 90.f, 35.f, 0.f, false)[7];
    size_t pick = 0;
    for (size_t i = 0; i < 120 && pick == 0; ++i) {
        const engine::Ray ray = engine::Camera::main->ScreenToWorldRay(ScreenOf(Tile(i)) + offset);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kInfinity,
                                     engine::LayerMask::Of(Tessik::GameControl::kLayerPlatform)))
            pick = i;
    }
    ASSERT_NE(pick, 0u);
    Zorvat::UnitTower* a = BuildArrow(pick);
    ASSERT_TRUE(a);
    TapAt(Body(a));
    ASSERT_TRUE(Shown(W("TowerButtons")));
    // Sell on the ring: the first click previews, the second sells and the ring goes at once.
    const float s = engine::ui::Canvas::all.front()->Scale();
    const glm::vec2 sell =
        engine::ui::RectOf(W("TowerButtons", "SellButton"))->worldRect.centre() * s;
    TapAt(sell);
    Frames(25);
    TapAt(sell);
    Frames(1);  // the action is a command: it applies at the start of the next frame
    EXPECT_TRUE(a->sold);
    EXPECT_FALSE(Shown(W("TowerButtons")));
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 0);  // the release fell on no tile
    EXPECT_FALSE(ZORVAT_UI::UIBuildButton::isOn);
}

TEST_F(InputPanelTest, DevelopmentLogNumbersItsLatestFiftyLines) {
    Zorvat::ZorBuildSetting::developmentBuild = true;
    BootInterface();
    ZORVAT_UI::UILog& log = *ZORVAT_UI::UILog::instance;
    ZORVAT_UI::UILog::Show1("ignored while closed");
    EXPECT_EQ(log.count, 0);
    log.OnLogButton();
    for (int i = 1; i <= 60; ++i) ZORVAT_UI::UILog::Show1("line " + std::to_string(i));
    Frames(2);
    EXPECT_EQ(log.label->text.rfind("11. line 11\n", 0), 0u);
    EXPECT_NE(log.label->text.find("\n60. line 60"), std::string::npos);
    EXPECT_FLOAT_EQ(log.contRect->sizeDelta.y, 16.f * 50 + 10.f);
    log.OnClear();
    EXPECT_EQ(log.label->text, "");
    Zorvat::ZorBuildSetting::ResetState();
}

TEST_F(InputPanelTest, APanelShownAgainWhileFadingOutStaysShown) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    ZORVAT_UI::UIBuildButton::Hide();
    Frames(3);
    ZORVAT_UI::UIBuildButton::Show();
    Frames(30);
    EXPECT_TRUE(Shown(W("BuildPanel")));
}

TEST_F(InputPanelTest, WaveInfoPagesWithinTheModeAndNamesTheCurrentWave) {
    BootInterface();
    Click(W("SpawnInfoButton"));
    EXPECT_EQ(Read(W("WaveInfo", "WaveText")), "1 of 55  ");
    Click(W("WaveInfo", "PrevButton"));
    EXPECT_EQ(ZORVAT_UI::UIWaveInfo::instance->currentIdx, 0);
    for (int i = 0; i < 60; ++i) ZORVAT_UI::UIWaveInfo::instance->OnNextButton();
    EXPECT_EQ(Read(W("WaveInfo", "WaveText")), "55 of 55  ");
    Click(W("WaveInfo", "CloseButton"));
    Frames(20);
    Click(W("SpawnButton"));
    Click(W("SpawnInfoButton"));
    EXPECT_EQ(Read(W("WaveInfo", "WaveText")), "1 of 55  (current wave)");
    EXPECT_EQ(ZORVAT_UI::UIWaveInfo::GetWaveType(3), "Nature");
    EXPECT_EQ(ZORVAT_UI::UIWaveInfo::GetWaveTypeDesp(1),
              "- Strong against Fire\n- Weak against Darkness");
    EXPECT_EQ(ZORVAT_UI::UIWaveInfo::GetWaveType(9), "");
    Key(SDLK_ESCAPE);  // the back key closes the panel, it does not pause
    Frames(1);         // the action is a command: it applies at the start of the next frame
    EXPECT_FALSE(ZORVAT_UI::UIWaveInfo::IsActive());
    EXPECT_EQ(GameControl::GetGameState(), Tessik::_GameState::Play);
}

TEST_F(InputPanelTest, BuildButtonsFollowTheElementsOwned) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    auto* panel = ZORVAT_UI::UIBuildButton::instance;
    ASSERT_TRUE(ZORVAT_UI::UIBuildButton::isOn);
    const auto towers = Tessik::BuildManager::GetTowerList();
    for (size_t i = 0; i < towers.size(); ++i)
        EXPECT_EQ(panel->buttonList[i].IsTappable(),
                  towers[i]->zorList.empty() &&
                      towers[i]->type != Assets::TowerDefinitions::_TowerType::Periodic)
            << towers[i]->unitName;
    for (int e = 0; e < 6; ++e) ZorLogic::GainElement(e);
    ZORVAT_UI::UIBuildButton::Show();
    Frames(15);
    for (size_t i = 0; i < towers.size(); ++i) EXPECT_TRUE(panel->buttonList[i].IsTappable());
    // Not enough gold: the build manager's text shows and the panel stays open.
    Tessik::ResourceManager::SetResourceVal({10});
    Click(W("BuildPanel", "BuildButton"));
    Click(W("BuildPanel", "BuildButton"));
    EXPECT_TRUE(ZORVAT_UI::UIBuildButton::isOn);
    EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 0u);
}

// A build button needs every element of its tower, as the build command does: a two-element
// tower in the Water button's place stays untappable and refused while only Water is owned.
TEST_F(InputPanelTest, ABuildButtonNeedsEveryElementOfItsTower) {
    BootInterface();
    std::vector<int> waterFire = {1, 2};  // element numbers: the element plus one
    auto* dual = Tessik::BuildManager::GetTowerTemplateOfType(ZorLogic::GetTowerType(waterFire));
    ASSERT_NE(dual, nullptr);
    ASSERT_EQ(dual->zorList.size(), 2u);
    Tessik::BuildManager::instance->towerList[2] = engine::Ref<Zorvat::UnitTower>(dual);
    ZorLogic::GainElement(0);
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    auto* panel = ZORVAT_UI::UIBuildButton::instance;
    ASSERT_TRUE(ZORVAT_UI::UIBuildButton::isOn);
    EXPECT_FALSE(panel->buttonList[2].IsTappable()) << "only the first element is owned";
    EXPECT_TRUE(panel->buttonList[2].rootObj->activeSelf());
    const glm::vec3 at = Tile(5);
    Zorvat::MatchCommands::Install();
    const auto refused =
        engine::CommandQueue::ApplyNow(Zorvat::MatchCommands::Build(2, {{at.x, at.z}}), 1);
    EXPECT_FALSE(refused.value("ok", true));
    EXPECT_EQ(refused.value("reason", ""), "the tower's element is not owned yet");
    ZorLogic::GainElement(1);
    ZORVAT_UI::UIBuildButton::Show();
    Frames(15);
    EXPECT_TRUE(panel->buttonList[2].IsTappable()) << "both elements are owned";
}

TEST_F(InputPanelTest, SummonSpendsTheFreePickThenCallsTheBoss) {
    BootInterface();
    Click(W("ManaButton"));
    Frames(15);  // the row fades in
    ASSERT_TRUE(ZORVAT_UI::UIZorSummon::IsOn());
    ASSERT_EQ(GameControl::GetStartMana(), 1);
    Click(W("ElementRow", "ZorButton2"));  // Fire: select, then choose
    Click(W("ElementRow", "ZorButton2"));
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(1), 1);
    EXPECT_EQ(GameControl::GetStartMana(), 0);
    EXPECT_TRUE(Zorvat::ZorBossManager::summoned.empty());
    // No mana at all: nothing can be chosen.
    EXPECT_FALSE(ZORVAT_UI::UIZorSummon::instance->buttonList[1].IsTappable());
    GameControl::GainMana(5);
    Frames(1);
    EXPECT_TRUE(ZORVAT_UI::UIZorSummon::instance->buttonList[1].IsTappable());
    Click(W("ElementRow", "ZorButton2"));
    Click(W("ElementRow", "ZorButton2"));
    EXPECT_EQ(Zorvat::ZorBossManager::summoned, std::vector<int>{1});
    // Level 3 cannot be chosen again.
    ZorLogic::SetPlayerElementProgress(0, 3);
    ZORVAT_UI::UIZorSummon::instance->UpdateElementButtons();
    EXPECT_FALSE(ZORVAT_UI::UIZorSummon::instance->buttonList[0].IsTappable());
}

TEST_F(InputPanelTest, OverlayTextsAndTileMarkersArePooled) {
    BootInterface();
    for (int i = 0; i < 11; ++i) ZORVAT_UI::TextOverlay(glm::vec3(0.f), "+" + std::to_string(i));
    EXPECT_EQ(ZORVAT_UI::UIOverlay::instance->textOverlayList.size(), 11u);
    Seconds(1.2);
    ZORVAT_UI::TextOverlay(glm::vec3(0.f), "+5");
    EXPECT_EQ(ZORVAT_UI::UIOverlay::instance->textOverlayList.size(), 11u);

    for (size_t i = 0; i < 11; ++i) {
        TapAt(ScreenOf(Tile(i * 3)));
        Frames(30);
    }
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 10);
    EXPECT_EQ(Zorvat::IndicatorManager::ShownIndicatorCount(), 10);
}

}  // namespace
