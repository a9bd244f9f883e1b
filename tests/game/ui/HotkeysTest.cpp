// The match's desktop keys, one table: a tapped tile and a number key build there; U, Shift+1-6
// and S act on the selected tower; F1-F6 summon an element.
#include <set>
#include <utility>

#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/UIHotkeys.h"
#include "game/waves/ZorBossManager.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Tessik::BuildManager;
using Tessik::GameControl;
using Zorvat::ZorLogic;

class HotkeysTest : public UIFixture {};

}  // namespace

TEST_F(HotkeysTest, EveryKeyAndShiftIsTakenOnce) {
    std::set<std::pair<SDL_Keycode, bool>> seen;
    for (const ZORVAT_UI::Hotkey& k : ZORVAT_UI::UIHotkeys::Keys()) {
        const bool plain = k.shift != ZORVAT_UI::Hotkey::Shift::Yes;
        const bool shifted = k.shift != ZORVAT_UI::Hotkey::Shift::No;
        if (plain) {
            EXPECT_TRUE(seen.insert({k.key, false}).second) << SDL_GetKeyName(k.key);
        }
        if (shifted) {
            EXPECT_TRUE(seen.insert({k.key, true}).second) << "Shift+" << SDL_GetKeyName(k.key);
        }
    }
}

TEST_F(HotkeysTest, TapATileThenKeysBuildUpgradeCombineAndSell) {
    BootInterface();
    Tessik::ResourceManager::SetResourceVal({5000});
    ZorLogic::SetPlayerElementProgress(1, 1);  // Fire at level 1
    TapAt(ScreenOf(Tile(5)));
    Key(SDLK_1);  // an Arrow
    Frames(1);
    ASSERT_EQ(BuildManager::GetAllTowerList().size(), 1u);
    Zorvat::UnitTower* arrow = BuildManager::GetAllTowerList()[0];
    Seconds(arrow->buildDuration + 0.1);
    Zorvat::SelectionControl::ClearSelectedTower();
    TapAt(ScreenOf(Tile(5) + glm::vec3(0, 0.5f, 0)));
    ASSERT_EQ(Zorvat::SelectionControl::GetSelectedTower(), arrow);

    // Shift+4 combines it with Fire (the panel's order: Light, Darkness, Water, Fire, ...).
    const int gold = Gold();
    Frame({TestEvents::Key(SDL_KEYDOWN, SDLK_LSHIFT), TestEvents::Key(SDL_KEYDOWN, SDLK_4)});
    Frames(1);
    Frame({TestEvents::Key(SDL_KEYUP, SDLK_4), TestEvents::Key(SDL_KEYUP, SDLK_LSHIFT)});
    EXPECT_TRUE(arrow->upgradedWithElement);
    EXPECT_EQ(Gold(), gold - 125);

    // S sells it once built.
    Seconds(arrow->buildDuration + 0.1);
    Zorvat::SelectionControl::ClearSelectedTower();
    TapAt(ScreenOf(Tile(5) + glm::vec3(0, 0.5f, 0)));
    const int beforeSale = Gold();
    Key(SDLK_s);
    Frames(1);
    EXPECT_GT(Gold(), beforeSale);
}

TEST_F(HotkeysTest, FunctionKeysSummonTheElements) {
    BootInterface();
    ASSERT_EQ(GameControl::GetStartMana(), 1);
    Key(SDLK_F2);  // Fire: the free pick
    Frames(1);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(1), 1);
    EXPECT_EQ(GameControl::GetStartMana(), 0);
    GameControl::GainMana(5);
    Key(SDLK_F6);  // Darkness: the boss, paid with mana
    Frames(1);
    EXPECT_EQ(Zorvat::ZorBossManager::summoned, std::vector<int>{5});
    // Paused, the keys do nothing.
    Key(SDLK_p);
    Key(SDLK_F1);
    Frames(1);
    EXPECT_EQ(ZorLogic::GetPlayerElementProgress(0), 0);
}
