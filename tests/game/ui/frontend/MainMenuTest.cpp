// The main menu and the play setup headless: the name prompt, the three play panels, their
// buttons and keys, and the way into a match.
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/ui/frontend/UIM_PlayResume.h"
#include "tests/game/ui/frontend/MenuFixture.h"

namespace {

using ZORVAT_UI::_UIMTab;
using ZORVAT_UI::UIM_Main;
using ZORVAT_UI::UIM_Play1;
using ZORVAT_UI::UIM_Play2;

// A saved match as the match save writes it: Express on Ice at Hard, wave index 6 cleared.
void StoreSave() {
    // The keys go into whichever store is open, so a test calls this after ResetAll has switched
    // to the memory store and before OpenMenu, since the save decides which panel the menu opens
    // on.
    auto& s = engine::Store::Get();
    s.SetInt("ZorMap", 4);
    s.SetInt("ZorMode", 1);
    s.SetInt("Difficulty", 2);
    s.SetInt("ZorGold", 321);
    s.SetInt("ZorLife", 9);
    // The index counts from 0, so 6 stands for seven finished waves and the resume panel prints
    // "Wave Cleared: 7".
    s.SetInt("waveIdx", 6);
    s.SetInt("SaveExist", 1);
}

class MainMenuTest : public MenuFixture {};

// OpenMenu(false) skips SetName, which is what brings up the prompt. The field is confirmed
// untouched, so the stored name is "" while HasPlayerNameBeenSet turns true: whether a name was
// given is kept apart from what it is, and a blank name does not count as missing.
TEST_F(MainMenuTest, FirstLaunchAsksForTheNameAndAnEmptyNameCounts) {
    OpenMenu(false);
    ASSERT_TRUE(Shown(W("NameInput")));
    EXPECT_TRUE(Shown(W("Play1Panel")));  // over the play panel
    EXPECT_EQ(Read(W("NameInput", "Title")), "Enter Your Name");
    ASSERT_TRUE(Click(W("NameInput", "ConfirmButton")));
    EXPECT_FALSE(Shown(W("NameInput")));
    EXPECT_TRUE(Zorvat::ZorLeaderBoard::HasPlayerNameBeenSet());
    EXPECT_EQ(Zorvat::ZorLeaderBoard::playerName, "");
}

TEST_F(MainMenuTest, TheNameFieldTakesTypedTextAndTheBackKeyLeavesTheNameAlone) {
    OpenMenu(false);
    auto* field = W("NameInput", "NameField")->GetComponent<engine::ui::InputField>();
    ASSERT_TRUE(field->focused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The last letter takes two bytes in UTF-8, so the text is four bytes for three characters.
    // The two reads below check that the field and its visible text both keep it whole.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Zoë");
    // The hook feeds the event in while a frame runs, and it is cleared after that one frame
    // because it would deliver the same text again on each later one. It holds the event by
    // reference, so it must also be gone before the event leaves scope.
    engine::Engine::pollInput = [&] { engine::Input::HandleEvent(typed); };
    Frames(1);
    engine::Engine::pollInput = nullptr;
    EXPECT_EQ(field->text(), "Zoë");
    EXPECT_EQ(Read(W("NameField", "Text")), "Zoë");
    // Escape closes without storing.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    engine::Engine::pollInput = [&] { engine::Input::HandleEvent(esc); };
    Frames(1);
    engine::Engine::pollInput = nullptr;
    // Closing takes a fade, so the prompt may still count as shown until these frames have run.
    Frames(20);
    EXPECT_FALSE(Shown(W("NameInput")));
    EXPECT_FALSE(Zorvat::ZorLeaderBoard::HasPlayerNameBeenSet());
    EXPECT_TRUE(Shown(W("Play1Panel")));  // the play panel stays: the prompt took the key
}

TEST_F(MainMenuTest, OpensOnTheResumePanelWithASaveAndOnModeAndMapWithout) {
    OpenMenu();
    EXPECT_EQ(UIM_Main::instance->tab, _UIMTab::Play1);
    EXPECT_TRUE(Shown(W("Play1Panel")));
    EXPECT_FALSE(Shown(W("Play1Panel", "BackButton")));  // no save to go back to
    // The second half needs a fresh start: without the reset, the menu and statics of the first
    // half would still be there when the save is stored.
    ResetAll();
    StoreSave();
    OpenMenu();
    EXPECT_EQ(UIM_Main::instance->tab, _UIMTab::PlayResume);
    ASSERT_TRUE(Shown(W("PlayResumePanel")));
    EXPECT_EQ(Read(W("PlayResumePanel", "MapName")), "Ice");
    EXPECT_EQ(Read(W("PlayResumePanel", "MapDetail")),
              "Game Mode:  Express\nDifficulty: Hard\nGold: 321\nLife: 9\nWave Cleared: 7");
    EXPECT_TRUE(ZORVAT_UI::UIM_PlayResume::instance->loadButton.IsTappable());
}

TEST_F(MainMenuTest, TheLoadButtonIsNotInteractiveWithoutASave) {
    OpenMenu();
    // The resume panel reached by hand (the back button only shows with a save).
    UIM_Main::OnPlay1Back();
    // The handler was called directly rather than through Click, so the frames for the fade have
    // to be stepped here.
    Frames(20);
    ASSERT_TRUE(Shown(W("PlayResumePanel")));
    EXPECT_FALSE(ZORVAT_UI::UIM_PlayResume::instance->loadButton.IsTappable());
    EXPECT_FALSE(Shown(W("PlayResumePanel", "MapImage")));
    Click(W("PlayResumePanel", "LoadButton"));
    EXPECT_TRUE(Shown(W("PlayResumePanel")));  // nothing happened
}

TEST_F(MainMenuTest, MapArrowsAndModeButtons) {
    OpenMenu();
    // This button steps the map index up, whatever its field name suggests. From Grove at 0, five
    // clicks give 1 Lava, 2 Ruins, 3 Spiral, 4 Ice and then wrap to 0, Grove.
    engine::GameObject* forward = UIM_Play1::instance->buttonLastMap.rootObj;
    const char* names[] = {"Lava", "Ruins", "Spiral", "Ice", "Grove"};
    for (const char* n : names) {
        Click(forward, 1);
        EXPECT_EQ(Read(W("Play1Panel", "MapName")), n);
    }
    EXPECT_EQ(UIM_Play1::currentMapIndex, 0);
    // The other arrow steps down, and from 0 it wraps to the last map, 4.
    Click(UIM_Play1::instance->buttonNextMap.rootObj, 1);
    EXPECT_EQ(UIM_Play1::currentMapIndex, 4);
    EXPECT_EQ(Read(W("Play1Panel", "MapName")), "Ice");
    // Checked first because two null sprites would compare equal and let the next check pass with
    // no preview loaded.
    ASSERT_NE(ZORVAT_UI::MenuLayout::MapPreview(4), nullptr);
    EXPECT_EQ(W("Play1Panel", "MapPreview")->GetComponent<engine::ui::Image>()->sprite,
              ZORVAT_UI::MenuLayout::MapPreview(4));

    Click(W("Play1Panel", "ExpressButton"), 1);
    EXPECT_EQ(UIM_Play1::currentModeIndex, 1);
    EXPECT_EQ(Read(W("Play1Panel", "ModeText")),
              "Mode with 30 Waves, instant Elemental Summons, and no Boss Wave.");
    Click(W("Play1Panel", "ClassicButton"), 1);
    EXPECT_EQ(Read(W("Play1Panel", "ModeText")),
              "Mode with 55 Waves, Elemental Summons, and an endless Boss Wave.");
    // Map indices run from 0 to 4; one beyond them gives a fallback name instead of reading past
    // the list.
    EXPECT_EQ(UIM_Play1::GetMapName(7), "Unknown");
    // The level follows the map chosen above, not the argument: index 4 gives suffix 5, as Lava's
    // index 1 gives level 2 in the match test below.
    EXPECT_EQ(UIM_Main::GetLevelName(0), "Zorvat_level_5");  // Ice chosen
}

TEST_F(MainMenuTest, DifficultyPanelCycleButtonsAndPlayButton) {
    OpenMenu();
    Click(W("Play1Panel", "NextButton"));
    ASSERT_EQ(UIM_Main::instance->tab, _UIMTab::Play2);
    // The play button does nothing while a play panel shows.
    Click(W("MainMenu", "PlayButton"));
    EXPECT_EQ(UIM_Main::instance->tab, _UIMTab::Play2);
    EXPECT_TRUE(Shown(W("Play2Panel")));

    Click(W("Play2Panel", "DiffButton4"), 1);
    EXPECT_EQ(UIM_Play2::currentDiffIndex, 4);
    EXPECT_EQ(Read(W("Play2Panel", "DiffText")),
              "Creeps have 200% HP, grant 130% Bounty; 6x Score");
    Click(W("Play2Panel", "DiffCycleButton"), 1);
    EXPECT_EQ(UIM_Play2::currentDiffIndex, 0);  // Insane wraps to Easy
    EXPECT_EQ(Read(W("Play2Panel", "DiffCycleButton")), "Easy");
    EXPECT_EQ(Read(W("Play2Panel", "DiffText")),
              "Creeps have 60% HP, grant 90% Bounty; 0.1x Score");
    // Three more steps from Easy at 0 pass 1 and 2 and stop at 3, Very Hard.
    Click(W("Play2Panel", "DiffCycleButton"), 1);
    Click(W("Play2Panel", "DiffCycleButton"), 1);
    Click(W("Play2Panel", "DiffCycleButton"), 1);
    EXPECT_EQ(Read(W("Play2Panel", "DiffCycleButton")), "Very Hard");
    // The line breaks belong to the labels' own texts, one after the map and one before the mode,
    // so dropping either from the layout fails here.
    EXPECT_EQ(Read(W("Play2Panel", "MapLabel")), "Grove\n");
    EXPECT_EQ(Read(W("Play2Panel", "ModeLabel")), "\n - Classic Mode");
}

// The note needs tutorials on and at least one of the two modifiers. A missing key counts as on,
// so the second case shows the note, while a stored 0 hides it in the fourth even with both
// modifiers chosen.
TEST_F(MainMenuTest, TutorialNoteShowsWithTutorialsOnAndAModifierOn) {
    struct Case {
        int tutorial;  // -1: no key stored
        bool god, rush;
        bool note;
    } cases[] = {{-1, false, false, false},
                 {-1, true, false, true},
                 {1, false, true, true},
                 {0, true, true, false},
                 {0, false, false, false}};
    for (const Case& c : cases) {
        // Each case starts clean, or the god choice of the second would carry over into the third
        // and a stored tutorial key into the cases after it.
        ResetAll();
        if (c.tutorial >= 0) engine::Store::Get().SetInt("ZorTutorial", c.tutorial);
        OpenMenu();
        UIM_Main::OnPlay2();
        Frames(20);
        if (c.god) Click(W("Play2Panel", "GodButton"), 1);
        if (c.rush) Click(W("Play2Panel", "RushButton"), 1);
        EXPECT_EQ(Shown(W("Play2Panel", "TutorialNote")), c.note)
            << "tutorial " << c.tutorial << " god " << c.god << " rush " << c.rush;
    }
}

TEST_F(MainMenuTest, BackKeysFollowThePanels) {
    OpenMenu();
    auto press = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        // The event is captured by value and delivered in a single frame; the frames after that
        // let the panel change finish, so the caller can check the tab at once.
        engine::Engine::pollInput = [e] { engine::Input::HandleEvent(e); };
        Frames(1);
        engine::Engine::pollInput = nullptr;
        Frames(20);
    };
    UIM_Main::OnPlay2();
    Frames(20);
    press(SDLK_ESCAPE);
    EXPECT_EQ(UIM_Main::instance->tab, _UIMTab::Play1);
    // With the log emptied here, a "Quit" line found below can only come from the second Escape,
    // not from the first or from opening the menu.
    engine::Log::Clear();
    press(SDLK_ESCAPE);  // no save: the desktop only logs
    EXPECT_EQ(UIM_Main::instance->tab, _UIMTab::Play1);
    EXPECT_TRUE(Logged("Quit"));
    EXPECT_FALSE(engine::Input::quitRequested);
    Click(W("MainMenu", "QuitButton"), 1);
    EXPECT_TRUE(engine::Input::quitRequested);
}

TEST_F(MainMenuTest, StartingANewMatchClearsTheSaveAndStartsTheChoice) {
    StoreSave();
    OpenMenu();
    ASSERT_TRUE(Shown(W("PlayResumePanel")));  // the player only looked at the saved match
    Click(W("PlayResumePanel", "NewGameButton"));
    Click(UIM_Play1::instance->buttonLastMap.rootObj, 1);  // Lava
    Click(W("Play1Panel", "ExpressButton"), 1);
    Click(W("Play1Panel", "NextButton"));
    Click(W("Play2Panel", "DiffButton2"), 1);
    Click(W("Play2Panel", "ChaosButton"), 1);
    // One frame is enough to raise the cover but not to start the match, so the next two checks
    // see the state in between, with the old save already gone.
    Click(W("Play2Panel", "StartButton"), 1);
    EXPECT_TRUE(Shown(W("LoadingCover")));
    EXPECT_FALSE(Zorvat::ZorSave::IsSaveExist());
    Frames(50);  // 0.75 s, then the match starts after that frame
    ASSERT_NE(Tessik::GameControl::instance, nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Zorvat_level_2");
    EXPECT_EQ(Zorvat::ZorMode::GetMode(), Zorvat::_GameMode::Express);
    EXPECT_EQ(Zorvat::ZorMode::GetBasicDifficulty(), 2);
    EXPECT_TRUE(Zorvat::ZorMode::chaosMode);
    // Rush was never clicked, so this shows that choosing chaos does not switch on another
    // modifier.
    EXPECT_FALSE(Zorvat::ZorMode::rushMode);
    EXPECT_TRUE(Tessik::GameControl::enableSaveLoad);
}

}  // namespace
