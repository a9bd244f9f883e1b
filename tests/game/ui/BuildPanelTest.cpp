// The build panel as a player meets it: each button's icon shows its own tower in its
// element's colour, the basic towers' card has a text, and a build the gold only partly
// reaches keeps the panel open on the points left.
#include <algorithm>
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/TowerTexts.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIMainControl.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::BuildManager;
using Zorvat::SelectionControl;
using ZORVAT_UI::UIBuildButton;

class BuildPanelTest : public UIFixture {};

// The damage type whose colour most pixels of the picture carry (within a small tolerance,
// as edges blend into the background).
int DominantElement(const engine::ui::UiSprite& s) {
    std::array<int, 7> votes{};
    for (uint32_t px : s.pixels) {
        const auto* b = reinterpret_cast<const uint8_t*>(&px);
        if (b[3] < 250) continue;
        for (int d = 0; d < 7; ++d) {
            const engine::Color c = ZORVAT_UI::UIIconArt::ElementColor(d);
            if (std::abs(b[0] - c.r) + std::abs(b[1] - c.g) + std::abs(b[2] - c.b) < 24)
                ++votes[static_cast<size_t>(d)];
        }
    }
    return static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

TEST_F(BuildPanelTest, EveryIconCarriesItsTowersElementColour) {
    BootInterface();
    const auto towers = BuildManager::GetTowerList();
    ASSERT_EQ(towers.size(), 9u);
    for (size_t i = 0; i < towers.size(); ++i) {
        SCOPED_TRACE(towers[i]->unitName);
        const auto entry = Assets::TowerDefinitions::TowerUtility::GetTowerByType(towers[i]->type);
        ASSERT_TRUE(entry);
        // Painted when the panel is first drawn: it is closed at the start.
        const engine::ui::Image& img = *UIBuildButton::instance->buttonList[i].imgIcon;
        EXPECT_FALSE(img.sprite);
        ASSERT_TRUE(img.makeSprite);
        const auto sprite = img.makeSprite();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite, ZORVAT_UI::UIIconArt::Tower(entry->Number()));
        // The Periodic tower shows all six; the others their own element's colour.
        if (towers[i]->type != Assets::TowerDefinitions::_TowerType::Periodic) {
            EXPECT_EQ(DominantElement(*sprite), entry->DamageType());
        }
    }
}

TEST_F(BuildPanelTest, LockedButtonsSayWhatIsMissingAndDearPricesAreRed) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    const auto towers = BuildManager::GetTowerList();
    auto tip = [](size_t i) { return UIBuildButton::instance->buttonList[i].button->tooltip; };
    EXPECT_EQ(tip(0), "Build Arrow (1)");
    for (size_t i = 0; i < towers.size(); ++i) {
        if (towers[i]->type == Assets::TowerDefinitions::_TowerType::Earth) {
            EXPECT_EQ(tip(i), "Earth: Needs Earth level 1: summon it with mana");
        }
        if (towers[i]->type == Assets::TowerDefinitions::_TowerType::Periodic) {
            EXPECT_NE(tip(i).find("Needs every element"), std::string::npos);
        }
    }
    auto* cost = W("BuildPanel", "Cost")->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(cost, nullptr);
    Tessik::ResourceManager::SetResourceVal({1000, 0});
    UIBuildButton::instance->OnTowerButton(0);
    EXPECT_EQ(cost->color, ZORVAT_UI::UIStyle::kAccent);
    UIBuildButton::instance->OnTowerButton(1);  // another preview between
    Tessik::ResourceManager::SetResourceVal({1, 0});
    UIBuildButton::instance->OnTowerButton(0);
    EXPECT_EQ(cost->color, ZORVAT_UI::UIStyle::kBad);
}

// A locked button cannot be tapped, but pointing at it previews its tower's card, which says what
// the tower waits for; pointing away takes the card down.
TEST_F(BuildPanelTest, PointingAtALockedButtonPreviewsWhatItWaitsFor) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    const auto towers = BuildManager::GetTowerList();
    size_t earth = 0;
    while (earth < towers.size() &&
           towers[earth]->type != Assets::TowerDefinitions::_TowerType::Earth)
        ++earth;
    ASSERT_LT(earth, towers.size());
    const auto& b = UIBuildButton::instance->buttonList[earth];
    ASSERT_FALSE(b.IsTappable());
    const auto& r = engine::ui::RectOf(b.rootObj)->worldRect;
    const glm::vec2 centre = (r.min + r.size * 0.5f) / ZORVAT_UI::UIMainControl::GetScaleFactor();
    EXPECT_FALSE(Shown(W("TowerInfo")));
    Frame({TestEvents::Motion(centre)});
    Frames(2);
    ASSERT_TRUE(Shown(W("TowerInfo")));
    EXPECT_EQ(Read(W("TowerInfo", "NameText")), towers[earth]->unitName);
    EXPECT_EQ(Read(W("TowerInfo", "DescriptionText")).rfind("Needs Earth level 1", 0), 0u);
    Frame({TestEvents::Motion({640.f, 300.f})});
    Frames(2);
    EXPECT_FALSE(Shown(W("TowerInfo")));
    EXPECT_TRUE(UIBuildButton::isOn);
}

TEST_F(BuildPanelTest, BasicTowerCardsShowTheirTip) {
    BootInterface();
    TapAt(ScreenOf(Tile(5)));
    Frames(15);
    const auto towers = BuildManager::GetTowerList();
    for (int i : {0, 1}) {  // Arrow and Cannon lead the row
        SCOPED_TRACE(towers[static_cast<size_t>(i)]->unitName);
        UIBuildButton::instance->OnTowerButton(i);
        const std::string text = Read(W("TowerInfo", "DescriptionText"));
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.find(Assets::TowerDefinitions::TowerTip(
                                static_cast<int>(towers[static_cast<size_t>(i)]->type))
                                .substr(0, 20)),
                  std::string::npos);
    }
}

TEST_F(BuildPanelTest, APartialBuildKeepsThePanelOpenOnThePointsLeft) {
    BootInterface();
    for (size_t t : {5u, 6u, 7u}) TapAt(ScreenOf(Tile(t)));
    ASSERT_EQ(SelectionControl::GetBuildPointCount(), 3);
    Frames(15);
    ASSERT_TRUE(Shown(W("BuildPanel")));
    ASSERT_TRUE(Click(W("BuildPanel", "BuildButton")));  // Arrow: the preview
    const int cost = BuildManager::GetSampleTower(0)->GetCost().front();
    Tessik::ResourceManager::SetResourceVal({2 * cost + cost / 2, 0});  // two and a half
    ASSERT_TRUE(Click(W("BuildPanel", "BuildButton")));
    Frames(15);
    EXPECT_EQ(BuildManager::GetAllTowerList().size(), 2u);
    const auto messages = ZORVAT_UI::UIGameMessage::Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Insufficient Resource"), 1);
    // What was short: one tower's price against the half left.
    EXPECT_EQ(messages.back(),
              "Need " + std::to_string(cost) + " gold, you have " + std::to_string(cost / 2));
    EXPECT_EQ(SelectionControl::GetBuildPointCount(), 1);
    EXPECT_TRUE(Shown(W("BuildPanel")));
    EXPECT_TRUE(UIBuildButton::isOn);
    // The panel prices what is left: one tower.
    ASSERT_TRUE(Click(W("BuildPanel", "BuildButton")));
    EXPECT_EQ(Read(W("BuildPanel", "Cost")), std::to_string(cost));
}

}  // namespace
