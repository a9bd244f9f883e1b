// Menu -> match -> menu -> another match headless, by the widgets: the pause menu's "Main Menu"
// keeps the save and leads to the real menu, the resume panel resumes it, and nothing of a
// match is left in the next scene.
#include "engine/core/Scene.h"
#include "game/build/BuildManager.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/ui/frontend/MenuFixture.h"

namespace {

class SceneFlowTest : public MenuFixture {
  protected:
    // Through the pause menu to the main menu, confirmed.
    void QuitToMenu() {
        ZORVAT_UI::UIMainControl::PauseGame();
        Frames(30);
        engine::GameObject* canvas = ZORVAT_UI::UIMainControl::instance->gameObject();
        ASSERT_TRUE(engine::ui::Click(engine::ui::Find(canvas, "MenuButton")));
        Frames(20);
        ASSERT_TRUE(engine::ui::Click(engine::ui::Find(canvas, "ConfirmButton")));
        Frames(60);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_MainMenu");
        Frames(30);
    }
    static size_t CountObjects() {
        size_t n = 0;
        engine::SceneManager::ForEachObject([&](engine::GameObject* g) { n += !g->IsDestroyed(); });
        return n;
    }
};

TEST_F(SceneFlowTest, MenuMatchMenuMatchLeavesNothingOfTheFirstMatch) {
    OpenMenu();
    Click(W("Play1Panel", "NextButton"));
    Click(W("Play2Panel", "StartButton"), 60);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_level_Original");
    Frames(5);
    const size_t freshMatch = CountObjects();
    // Something of this match to leave behind: a tower, a wave on the way, a save.
    Tessik::ResourceManager::SetResourceVal({500});
    ASSERT_TRUE(Tessik::BuildManager::instance);
    Zorvat::ZorSave::Save();
    ASSERT_TRUE(Zorvat::ZorSave::IsSaveExist());
    Zorvat::SpawnManager::Spawn();
    Frames(200);
    ASSERT_FALSE(Zorvat::SpawnManager::allCreepList.empty());

    QuitToMenu();
    EXPECT_TRUE(Zorvat::ZorSave::IsSaveExist());  // "Main Menu" keeps the save
    EXPECT_TRUE(Shown(W("PlayResumePanel")));     // and the menu offers it
    EXPECT_EQ(Tessik::GameControl::instance, nullptr);
    EXPECT_EQ(Zorvat::SpawnManager::instance, nullptr);
    EXPECT_TRUE(Zorvat::SpawnManager::allCreepList.empty());
    EXPECT_FALSE(Zorvat::SpawnManager::onNewWaveE.HasSubscribers());
    EXPECT_FALSE(Zorvat::UnitCreep::onNewCreepE.HasSubscribers());
    EXPECT_EQ(engine::FindObjectOfType<Zorvat::UnitCreep>(), nullptr);

    // A new match on another map: as fresh as the first was.
    Click(W("PlayResumePanel", "NewGameButton"));
    Click(ZORVAT_UI::UIM_Play1::instance->buttonLastMap.rootObj, 1);
    Click(W("Play1Panel", "NextButton"));
    Click(W("Play2Panel", "StartButton"), 60);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_level_2");
    Frames(5);
    EXPECT_FALSE(Zorvat::ZorSave::IsSaveExist());
    EXPECT_TRUE(Zorvat::SpawnManager::allCreepList.empty());
    EXPECT_EQ(Zorvat::SpawnManager::GetCurrentWaveID(), -1);  // no wave called yet
    EXPECT_TRUE(Tessik::BuildManager::GetAllTowerList().empty());
    EXPECT_LE(CountObjects(), freshMatch + 50);  // another map, but nothing piled up
}

TEST_F(SceneFlowTest, TheResumePanelResumesTheSavedMatch) {
    OpenMenu();
    Click(W("Play1Panel", "ExpressButton"), 1);
    Click(W("Play1Panel", "NextButton"));
    Click(W("Play2Panel", "StartButton"), 60);
    ASSERT_NE(Tessik::GameControl::instance, nullptr);
    Frames(5);
    Tessik::ResourceManager::SetResourceVal({777});
    Zorvat::ZorSave::Save();
    QuitToMenu();
    EXPECT_EQ(Read(W("PlayResumePanel", "MapDetail")),
              "Game Mode:  Express\nDifficulty: Easy\nGold: 777\nLife: 10\nWave Cleared: " +
                  std::to_string(Zorvat::ZorSave::LoadWave() + 1));
    Click(W("PlayResumePanel", "LoadButton"), 60);
    ASSERT_NE(Tessik::GameControl::instance, nullptr);
    Frames(5);
    EXPECT_TRUE(Zorvat::MatchSession::Resumed());
    EXPECT_EQ(Tessik::ResourceManager::GetResourceValue(0), 777);
}

}  // namespace
