// The achievement and extras scenes and the toast list headless: icons with their opacity and
// stars, the detail card, the tower gallery's records, the way back to the menu.
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/AchievementManager.h"
#include "game/ui/book/TowerIcon.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/frontend/AchievementIcon.h"
#include "game/ui/frontend/UIAchievementInfo.h"
#include "game/ui/frontend/UIM_AchievementsMenu.h"
#include "game/ui/frontend/UIM_ExtrasMenu.h"
#include "game/ui/frontend/WebPage.h"
#include "game/ui/match/UIAchievement.h"
#include "tests/SdlEvents.h"
#include "tests/game/ui/frontend/MenuFixture.h"

namespace {

using Zorvat::AchievementManager;
using ZORVAT_UI::AchievementIcon;

class AchievementScreensTest : public MenuFixture {
  protected:
    static AchievementIcon* Icon(int number) {
        engine::GameObject* g = W("AchievementIcon" + std::to_string(number));
        return g ? g->GetComponent<AchievementIcon>() : nullptr;
    }
};

TEST_F(AchievementScreensTest, AHardUnlockShowsTwoStarsAndLightsTheSecondDifficulty) {
    OpenMenu();
    AchievementManager::UnlockAchievement(1, 4);  // Express won on Hard
    AchievementManager::UnlockAchievement(5, 8);  // on Insane
    Click(W("MainMenu", "AchievementsButton"), 2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_Achievements");
    Frames(30);
    // The tower panel opens first.
    ASSERT_TRUE(Shown(W("TowerAchievementsPanel")));
    EXPECT_EQ(Icon(5)->StarsShown(), 4);
    EXPECT_EQ(Icon(6)->StarsShown(), 0);
    EXPECT_EQ(Icon(6)->Icon->color.a, 51);  // locked: 20 %
    EXPECT_EQ(Icon(5)->Icon->color.a, 255);
    Click(W("AchievementsMenu", "BasicButton"));
    ASSERT_TRUE(Shown(W("BasicAchievementsPanel")));
    EXPECT_FALSE(Shown(W("TowerAchievementsPanel")));
    AchievementIcon* won = Icon(1);
    EXPECT_EQ(won->StarsShown(), 2);
    EXPECT_EQ(won->Name, AchievementManager::GetAchievement(1)->Name());
    Click(won->gameObject(), 1);
    ASSERT_TRUE(Shown(W("AchievementInfo")));
    EXPECT_EQ(Read(W("AchievementInfo", "Name")), won->Name);
    auto colour = [](const char* n) {
        return W("AchievementInfo", n)->GetComponent<engine::ui::Text>()->color;
    };
    EXPECT_EQ(colour("Difficulty2"), (engine::Color{255, 255, 255}));
    for (const char* n : {"Difficulty1", "Difficulty3", "Difficulty4"})
        EXPECT_EQ(colour(n), (engine::Color{128, 128, 128, 128})) << n;
    Click(W("AchievementInfo", "CloseButton"), 1);
    EXPECT_FALSE(Shown(W("AchievementInfo")));

    // Back: the loading cover, half a second, the main menu.
    Click(W("AchievementsMenu", "BackButton"), 1);
    EXPECT_TRUE(Shown(W("LoadingCover")));
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_MainMenu");
    Frames(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);  // the menu does not run slow
}

TEST_F(AchievementScreensTest, TheGalleryDimsTowersWithoutARecordAndCreditsNameTheLibraries) {
    OpenMenu();
    AchievementManager::EnsureLoaded();
    const auto& first = AchievementManager::Towers.front();
    engine::Store::Get().SetInt("Tow_" + std::to_string(first.Number()), 2);
    AchievementManager::ResetState();  // the next manager loads the record
    Click(W("MainMenu", "ExtrasButton"), 2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_ExtrasMenu");
    Frames(30);
    ASSERT_TRUE(Shown(W("TowersPanel")));
    auto* towers = ZORVAT_UI::UIM_Towers::instance;
    ASSERT_EQ(towers->TowerIcons.size(), 44u);
    EXPECT_EQ(towers->TowerIcons[0]->IconColor.a, 255);
    EXPECT_EQ(towers->TowerIcons[1]->IconColor.a, 26);  // 10 %
    // A tap opens the encyclopaedia's card in menu mode: Normal (2) lights one star.
    Click(towers->TowerIcons[0]->gameObject(), 20);
    auto* card = ZORVAT_UI::UITowerInfoDetailView::instance;
    ASSERT_TRUE(ZORVAT_UI::UITowerInfoDetailView::IsShown());
    EXPECT_TRUE(card->IsMenu);
    EXPECT_EQ(card->SelectedTower->Number(), first.Number());
    EXPECT_TRUE(Shown(W("StarList", "Star1")));
    EXPECT_FALSE(Shown(W("StarList", "Star2")));
    EXPECT_EQ(Read(W("TowerCard", "Live")), "Built on Normal.");
    // A locked type: no stars, and how to unlock it.
    Click(W("TowerCard", "CloseButton"), 20);
    EXPECT_FALSE(ZORVAT_UI::UITowerInfoDetailView::IsShown());
    Click(towers->TowerIcons[1]->gameObject(), 20);
    EXPECT_EQ(card->SelectedTower->Number(), AchievementManager::Towers[1].Number());
    EXPECT_FALSE(Shown(W("StarList", "Star1")));
    EXPECT_EQ(Read(W("TowerCard", "Live")).rfind("Not built yet", 0), 0u);
    // A dual tower's made-from buttons carry the gallery's dimming of the towers they open.
    for (const auto& t : AchievementManager::Towers) {
        const auto from = Assets::TowerDefinitions::TowerUtility::GetUpgradedFrom(t.Number());
        if (from.size() != 2) continue;
        card->Show(true, t.Number(), towers->TowerIcons);
        const bool firstOpen = from[0]->Number() == first.Number();
        EXPECT_EQ(card->ButtonOneImage->color.a, firstOpen ? 255 : 26) << t.Name();
        // Its armour bars read the real damage table, loaded without a match.
        const int dt = card->SelectedTower->DamageType(), strong = dt == 6 ? 1 : dt + 1;
        ASSERT_GE(dt, 1);
        EXPECT_FLOAT_EQ(card->armourBars[static_cast<size_t>(strong)]->fillAmount, 1.f);
        EXPECT_FLOAT_EQ(card->armourBars[static_cast<size_t>(dt)]->fillAmount, 0.5f);
        break;
    }
    // Esc closes the card, not the gallery.
    engine::Engine::pollInput = [] {
        engine::Input::HandleEvent(TestEvents::Key(SDL_KEYDOWN, SDLK_ESCAPE));
        engine::Engine::pollInput = nullptr;
    };
    Frames(20);
    EXPECT_FALSE(ZORVAT_UI::UITowerInfoDetailView::IsShown());
    EXPECT_TRUE(Shown(W("TowersPanel")));

    Click(W("ExtrasMenu", "CreditsButton"));
    ASSERT_TRUE(Shown(W("CreditsPanel")));
    EXPECT_EQ(Read(W("CreditsPanel", "Lib0")), "SDL2");
    EXPECT_EQ(Read(W("CreditsPanel", "Licence6")), "Public Domain");  // SQLite
    std::string opened;
    ZORVAT_UI::WebPage::opener = [&](const std::string& url) {
        opened = url;
        return true;
    };
    Click(W("CreditsPanel", "WebButton"), 1);
    ZORVAT_UI::WebPage::opener = nullptr;
    EXPECT_EQ(opened, Zorvat::ZorBuildSetting::GetWebPageAddress());
    // The extras' tabs act even on the tab that shows.
    Click(W("ExtrasMenu", "CreditsButton"));
    EXPECT_TRUE(Shown(W("CreditsPanel")));
}

TEST_F(AchievementScreensTest, FiveUnlocksWithThreeRowsReuseRowZero) {
    OpenMenu();
    auto* toasts = W("AchievementToasts")->GetComponent<ZORVAT_UI::UIAchievement>();
    for (int n : {0, 1, 2, 3, 4}) AchievementManager::UnlockAchievement(n, 2);
    Frames(1);
    const auto name = [](int n) { return AchievementManager::GetAchievement(n)->Name(); };
    EXPECT_EQ(toasts->itemList[0].label->text, name(4));  // the fourth and fifth took row 0
    EXPECT_EQ(toasts->itemList[1].label->text, name(1));
    EXPECT_EQ(toasts->itemList[2].label->text, name(2));
    for (auto& row : toasts->itemList) EXPECT_TRUE(Shown(row.rootObj));
    // Row 0 came last: it is drawn in front.
    const auto& kids = W("AchievementToasts")->transform().children();
    EXPECT_EQ(kids.back()->gameObject(), toasts->itemList[0].rootObj);
    engine::Engine::AdvanceGameSeconds(3.1);
    for (auto& row : toasts->itemList) EXPECT_FALSE(Shown(row.rootObj));
}

}  // namespace
