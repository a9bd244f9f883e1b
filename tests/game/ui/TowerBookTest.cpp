// The tower encyclopaedia through the widget tree: the grid pauses the match and dims what the
// player cannot make, the card's level buttons, made-from and combines-into buttons, the armour
// bars, the stars of the extras gallery, the filter row and the elements overview.
#include <algorithm>

#include "engine/ui/Image.h"
#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/ui/book/TowerIcon.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIElementsView.h"
#include "game/ui/match/UITowerInfoView.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::TowerUtility;
using ZORVAT_UI::UITowerInfoDetailView;
using ZORVAT_UI::UITowerInfoView;

class TowerBookTest : public UIFixture {
  protected:
    static int NumberOf(_TowerType type) { return TowerUtility::GetTowerByType(type)->Number(); }
    static ZORVAT_UI::TowerIcon* Cell(int number) {
        for (auto* c : UITowerInfoView::instance->TowerIcons)
            if (c->Number == number) return c;
        return nullptr;
    }
    // A dual tower: the first catalogue type with two elements.
    static std::shared_ptr<Assets::TowerDefinitions::IElementTower> Dual() {
        for (const auto& t : Assets::TowerDefinitions::TowerDefinitions::GetTowers())
            if (t->ElementList().size() == 2) return t;
        return nullptr;
    }
};

TEST_F(TowerBookTest, GridPausesAndDimsByTheElementsOwned) {
    BootInterface();
    const auto dual = Dual();
    ASSERT_NE(dual, nullptr);
    Zorvat::ZorLogic::UnlockElement(dual->ElementList()[0] - 1);  // one of its two
    Click(W("TowersButton"));
    Frames(20);
    ASSERT_TRUE(UITowerInfoView::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Pause);
    EXPECT_EQ(UITowerInfoView::instance->TowerIcons.size(), 44u);
    EXPECT_EQ(Cell(dual->Number())->IconColor.a, 26);  // 0.1
    EXPECT_EQ(Cell(NumberOf(_TowerType::Arrow))->IconColor.a, 255);
    Key(SDLK_i);
    Frames(20);
    EXPECT_FALSE(UITowerInfoView::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Play);
}

TEST_F(TowerBookTest, CardLevelsMadeFromAndCombinesInto) {
    BootInterface();
    UITowerInfoView::Show();
    Frames(20);
    // A one-level type: no level buttons.
    UITowerInfoView::ShowTowerDetails(NumberOf(_TowerType::Periodic));
    Frames(20);
    for (const char* b :
         {"LevelButtonOne", "LevelButtonTwo", "LevelButtonThree", "LevelButtonFour"})
        EXPECT_FALSE(Shown(W("TowerCard", b))) << b;
    EXPECT_FALSE(Shown(W("TowerCard", "Upgraded")));
    EXPECT_FALSE(Shown(W("TowerCard", "IntoLabel")));  // it combines into nothing

    // A dual tower: two made-from buttons, the third hidden; a tap opens the first one's card.
    const auto dual = Dual();
    UITowerInfoView::ShowTowerDetails(dual->Number());
    Frames(2);
    EXPECT_TRUE(Shown(W("TowerCard", "ButtonOne")));
    EXPECT_TRUE(Shown(W("TowerCard", "ButtonTwo")));
    EXPECT_FALSE(Shown(W("TowerCard", "ButtonThree")));
    EXPECT_NE(Read(W("TowerCard", "Name")).find(dual->Name()), std::string::npos);
    const auto from = TowerUtility::GetUpgradedFrom(dual->Number());
    Click(W("TowerCard", "ButtonOne"));
    EXPECT_EQ(UITowerInfoDetailView::instance->SelectedTower->Number(), from[0]->Number());
    EXPECT_NE(Read(W("TowerCard", "Name")).find(from[0]->Name()), std::string::npos);
    // A single-element tower: no made-from buttons, but it combines into the dual one.
    EXPECT_FALSE(Shown(W("TowerCard", "Upgraded")));
    EXPECT_FALSE(Shown(W("TowerCard", "ButtonOne")));
    EXPECT_TRUE(Shown(W("TowerCard", "Into1")));
    EXPECT_TRUE(Shown(W("TowerCard", "IntoLabel")));

    // Level 2 of the single tower: its damage and the bars follow.
    ASSERT_TRUE(Shown(W("TowerCard", "LevelButtonTwo")));
    Click(W("TowerCard", "LevelButtonTwo"));
    const auto t = UITowerInfoDetailView::instance->SelectedTower;
    EXPECT_EQ(t->Level(), 2);
    EXPECT_EQ(Read(W("TowerCard", "Damage")),
              UITowerInfoDetailView::Format(t->LevelStats()[1].Damage));
    EXPECT_EQ(Read(W("TowerCard", "Cost")), std::to_string(TowerUtility::GetCost(2, t->Type())));
    EXPECT_EQ(Read(W("TowerCard", "Name")), t->Name() + " 2");
    // Its element's armour weakness: double against the next element, full bar.
    const int dt = t->DamageType();
    const int strong = dt == 6 ? 1 : dt + 1;
    EXPECT_FLOAT_EQ(
        UITowerInfoDetailView::instance->armourBars[static_cast<size_t>(strong)]->fillAmount, 1.f);
    EXPECT_TRUE(Shown(W("TowerCard", "Live")));
    EXPECT_EQ(Read(W("TowerCard", "Live")), "You have none of these yet.");
    // Closed, the card lets the book under it take a tap while it fades away.
    Click(W("TowerCard", "CloseButton"));
    TapAt(engine::ui::RectOf(W("TowerBook", "FilterFire"))->worldRect.centre());
    EXPECT_EQ(UITowerInfoView::instance->filter, 2);
}

// The card on its own, as the extras gallery opens it: menu mode, stars for Normal (2).
TEST_F(TowerBookTest, MenuCardShowsStarsForTheUnlockDifficulty) {
    BootInterface();
    UITowerInfoDetailView::unlockedDifficulty = [](int) { return 2; };
    UITowerInfoDetailView::Open(true, NumberOf(_TowerType::Arrow));
    Frames(20);
    EXPECT_TRUE(UITowerInfoDetailView::IsShown());
    EXPECT_TRUE(Shown(W("StarList", "Star1")));
    EXPECT_FALSE(Shown(W("StarList", "Star2")));
    EXPECT_FALSE(Shown(W("TowerCard", "Live")));
    UITowerInfoDetailView::unlockedDifficulty = [](int) { return 8; };
    UITowerInfoDetailView::Open(true, NumberOf(_TowerType::Arrow));
    EXPECT_TRUE(Shown(W("StarList", "Star4")));
    UITowerInfoDetailView::unlockedDifficulty = nullptr;
}

TEST_F(TowerBookTest, FilterKeepsTheChosenElementOrRole) {
    BootInterface();
    UITowerInfoView::Show();
    Frames(20);
    ASSERT_TRUE(Click(W("TowerBook", "FilterFire")));
    ASSERT_EQ(UITowerInfoView::instance->filter, 2);
    int shown = 0;
    for (auto* c : UITowerInfoView::instance->TowerIcons) {
        if (!Shown(c->gameObject())) continue;
        ++shown;
        const std::vector<int> el = TowerUtility::GetTowerByNumber(c->Number)->ElementList();
        EXPECT_NE(std::find(el.begin(), el.end(), 2), el.end()) << c->Number;
    }
    EXPECT_GT(shown, 5);
    // The roles read the abilities, not the tips (Water's tip names slowing towers to pair it
    // with; it slows nothing itself).
    struct Role {
        const char* filter;
        int index;
        std::vector<_TowerType> keeps, leaves;
    };
    using T = _TowerType;
    const std::vector<Role> roles = {
        {"FilterSlow", 8, {T::Muck, T::Nova, T::Windstorm}, {T::Water, T::Arrow, T::Ice}},
        {"FilterSupport", 9, {T::Well, T::Blacksmith}, {T::Arrow, T::Muck}},
        {"FilterSplash", 7, {T::Cannon, T::Vapor}, {T::Arrow}},
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(r.filter);
        Click(W("TowerBook", r.filter));
        ASSERT_EQ(UITowerInfoView::instance->filter, r.index);
        for (T t : r.keeps) EXPECT_TRUE(Shown(Cell(NumberOf(t))->gameObject())) << NumberOf(t);
        for (T t : r.leaves) EXPECT_FALSE(Shown(Cell(NumberOf(t))->gameObject())) << NumberOf(t);
    }
    Click(W("TowerBook", "FilterAll"));
    shown = 0;
    for (auto* c : UITowerInfoView::instance->TowerIcons) shown += Shown(c->gameObject());
    EXPECT_EQ(shown, 44);
}

// The elements overview from the book: the player's levels, each element's strong and weak
// armour from the damage table, and a button that filters the book to the element's towers.
TEST_F(TowerBookTest, ElementsOverviewReadsTheTableAndFiltersTheBook) {
    BootInterface();
    Zorvat::ZorLogic::UnlockElement(1);  // Fire
    Key(SDLK_i);
    Frames(20);
    ASSERT_TRUE(Click(W("TowerBook", "ElementsButton")));
    Frames(15);
    ASSERT_TRUE(ZORVAT_UI::UIElementsView::IsShown());
    EXPECT_EQ(Read(W("RowWater", "Matchups")), "Double damage to Fire creeps, half to Darkness.");
    EXPECT_EQ(Read(W("RowDarkness", "Matchups")), "Double damage to Water creeps, half to Light.");
    EXPECT_EQ(Read(W("RowFire", "Level")), "Yours: level 1 of 3");
    EXPECT_EQ(Read(W("RowWater", "Level")), "Not yours yet");
    // Esc closes the overview first, then the book; the book takes a tap while it fades away.
    Key(SDLK_ESCAPE);
    TapAt(engine::ui::RectOf(W("TowerBook", "FilterWater"))->worldRect.centre());
    EXPECT_EQ(UITowerInfoView::instance->filter, 1);
    Frames(15);
    EXPECT_FALSE(ZORVAT_UI::UIElementsView::IsShown());
    EXPECT_TRUE(UITowerInfoView::IsActive());
    Click(W("TowerBook", "ElementsButton"));
    Frames(15);
    Click(W("RowNature", "TowersButton"));
    Frames(15);
    EXPECT_FALSE(ZORVAT_UI::UIElementsView::IsShown());
    EXPECT_EQ(UITowerInfoView::instance->filter, 3);
    Key(SDLK_ESCAPE);
    Frames(20);
    EXPECT_FALSE(UITowerInfoView::IsActive());
    EXPECT_EQ(Tessik::GameControl::GetGameState(), Tessik::_GameState::Play);
}

// In the match the card counts the player's towers of the type, built through the panel.
TEST_F(TowerBookTest, CardCountsThePlayersTowersOfTheType) {
    BootInterface();
    for (size_t tile : {5u, 6u}) {
        TapAt(ScreenOf(Tile(tile)));
        Frames(2);
        ASSERT_TRUE(Shown(W("BuildPanel")));
        for (int i = 0; i < 2; ++i)
            Click(ZORVAT_UI::UIBuildButton::instance->buttonList[0].rootObj);  // Arrow, confirmed
        Frames(90);
    }
    UITowerInfoView::Show();
    Frames(20);
    UITowerInfoView::ShowTowerDetails(NumberOf(_TowerType::Arrow));
    EXPECT_EQ(Read(W("TowerCard", "Live")), "Yours: 2 towers\nKills: 0\nDamage dealt: 0");
    UITowerInfoView::ShowTowerDetails(NumberOf(_TowerType::Cannon));
    EXPECT_EQ(Read(W("TowerCard", "Live")), "You have none of these yet.");
}

}  // namespace
