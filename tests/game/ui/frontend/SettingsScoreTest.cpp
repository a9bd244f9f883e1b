// The settings and score panels headless: the stored keys and their defaults, the switches,
// the clear-achievements confirmation, and the high-score lists with their pages.
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/Slider.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_Score.h"
#include "game/ui/frontend/UIM_Setting.h"
#include "game/ui/kit/InterfaceScale.h"
#include "game/ui/kit/SoundSettings.h"
#include "tests/game/ui/frontend/MenuFixture.h"

namespace {

using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;
using ZORVAT_UI::SoundSettings;
using ZORVAT_UI::UIM_Score;
using ZORVAT_UI::UIM_Setting;

class SettingsScoreTest : public MenuFixture {
  protected:
    // A failed ASSERT here returns from this helper only, and the calling test goes on. Anything
    // the panel should show from the start has to be stored before the call, because the menu is
    // opened inside it.
    void OpenSettings() {
        OpenMenu();
        Click(W("MainMenu", "SettingsButton"));
        ASSERT_TRUE(Shown(W("SettingPanel")));
    }
    void OpenScores() {
        OpenMenu();
        Click(W("MainMenu", "ScoresButton"));
        ASSERT_TRUE(Shown(W("ScorePanel")));
    }
    // The widget is used as found, so the name must belong to a slider inside the settings panel.
    static engine::ui::Slider* Slider(const char* name) {
        return W("SettingPanel", name)->GetComponent<engine::ui::Slider>();
    }
};

TEST_F(SettingsScoreTest, WithNoStoredKeysSoundIsOnAtThreeQuartersAndTutorialsAreOn) {
    OpenSettings();
    EXPECT_EQ(Read(W("SettingPanel", "MusicButton")), "On");
    EXPECT_EQ(Read(W("SettingPanel", "SFXButton")), "On");
    EXPECT_FLOAT_EQ(Slider("MusicSlider")->value, 0.75f);
    EXPECT_FLOAT_EQ(Slider("SFXSlider")->value, 0.75f);
    EXPECT_EQ(Read(W("SettingPanel", "TutorialButton")), "Enabled");
    EXPECT_EQ(Read(W("SettingPanel", "ScoreButton")), "Enabled");
    EXPECT_EQ(Read(W("SettingPanel", "ScaleButton")), "Fit to Window");
    EXPECT_EQ(Read(W("NameButton", "TextAlt")), "Tester");
    // Nothing is written by looking.
    EXPECT_FALSE(engine::Store::Get().HasKey("modMusic"));
    EXPECT_FALSE(engine::Store::Get().HasKey("ZorTutorial"));
}

TEST_F(SettingsScoreTest, SwitchingMusicOffAndOnKeepsItsVolume) {
    OpenSettings();
    Slider("MusicSlider")->SetValue(0.4f);
    // The fallback -1 is not a volume the test sets, so a key that was never written fails instead
    // of passing by chance.
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("volumeMusic", -1.f), 0.4f);
    Click(W("SettingPanel", "MusicButton"), 1);
    EXPECT_EQ(Read(W("SettingPanel", "MusicButton")), "Off");
    // The switch and the volume have separate keys: modMusic holds -1 for off and 0 for on, while
    // volumeMusic keeps 0.4 throughout. That is why the slider returns at 0.4 and not at the
    // default 0.75. The fallback 5 is neither switch value, so a missing key is noticed.
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("modMusic", 5.f), -1.f);
    EXPECT_FALSE(Shown(W("SettingPanel", "MusicSlider")));
    Click(W("SettingPanel", "MusicButton"), 1);
    EXPECT_EQ(Read(W("SettingPanel", "MusicButton")), "On");
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("modMusic", 5.f), 0.f);
    EXPECT_TRUE(Shown(W("SettingPanel", "MusicSlider")));
    EXPECT_FLOAT_EQ(Slider("MusicSlider")->value, 0.4f);
    EXPECT_FLOAT_EQ(SoundSettings::MusicVolume(), 0.4f);
    // Effects alike, on their own keys.
    Click(W("SettingPanel", "SFXButton"), 1);
    // Only effects were switched off, so music still being on shows that the two do not share a
    // switch.
    EXPECT_FALSE(SoundSettings::SFXOn());
    EXPECT_TRUE(SoundSettings::MusicOn());
}

TEST_F(SettingsScoreTest, SubmissionOffShowsDisabledUntilTheProgramRestarts) {
    OpenSettings();
    Click(W("SettingPanel", "ScoreButton"), 1);
    EXPECT_EQ(Read(W("SettingPanel", "ScoreButton")), "Disabled");
    // Going to the scores and back makes the settings panel show itself again, which checks that
    // the label is drawn from the kept choice.
    Click(W("MainMenu", "ScoresButton"));
    Click(W("MainMenu", "SettingsButton"));
    EXPECT_EQ(Read(W("SettingPanel", "ScoreButton")), "Disabled");
    // Another scene of the same run keeps it; a new run (ResetState) does not.
    OpenMenu();
    Click(W("MainMenu", "SettingsButton"));
    EXPECT_EQ(Read(W("SettingPanel", "ScoreButton")), "Disabled");
    // Only the leaderboard's state is reset and the store is left as it was, so "Enabled" below
    // also shows that the choice is not read back from the store.
    ZorLeaderBoard::ResetState();
    OpenMenu();
    Click(W("MainMenu", "SettingsButton"));
    EXPECT_EQ(Read(W("SettingPanel", "ScoreButton")), "Enabled");
}

TEST_F(SettingsScoreTest, TutorialsScaleAndClearAchievements) {
    OpenSettings();
    Click(W("SettingPanel", "TutorialButton"), 1);
    EXPECT_EQ(engine::Store::Get().GetInt("ZorTutorial", 9), 0);
    EXPECT_EQ(Read(W("SettingPanel", "TutorialButton")), "Disabled");
    Click(W("SettingPanel", "ScaleButton"), 1);
    // The first click leaves "Fit to Window" for the 75% preset.
    EXPECT_EQ(ZORVAT_UI::InterfaceScale::Preset(), 75);
    EXPECT_EQ(Read(W("SettingPanel", "ScaleButton")), "75%");

    Zorvat::AchievementManager::UnlockAchievement(3, 4);
    // Made sure of first, since the later checks for a locked achievement would mean nothing if it
    // had never been unlocked.
    ASSERT_TRUE(Zorvat::AchievementManager::GetAchievement(3)->IsUnlocked());
    Click(W("SettingPanel", "ClearAchievementsButton"));
    ASSERT_TRUE(Shown(W("SettingPanel", "ClearPopUp")));
    // Cancelling comes before confirming in the same test, because the achievement must survive
    // the first pop-up to be there for the second to clear. Afterwards both the state in memory
    // and the stored key must be gone.
    Click(W("ClearPopUp", "CancelButton"));
    EXPECT_TRUE(Zorvat::AchievementManager::GetAchievement(3)->IsUnlocked());
    Click(W("SettingPanel", "ClearAchievementsButton"));
    Click(W("ClearPopUp", "ConfirmButton"));
    EXPECT_FALSE(Shown(W("SettingPanel", "ClearPopUp")));
    EXPECT_FALSE(Zorvat::AchievementManager::GetAchievement(3)->IsUnlocked());
    EXPECT_FALSE(engine::Store::Get().HasKey("Ach_3"));
    EXPECT_EQ(Read(W("SettingPanel", "Status")), "Achievements and tower records cleared.");
}

// Builds a list entry from its score: the name is "P" and the score, and the map is the score
// modulo 5, so 845 lands on map 0, Grove. Mode 0 is Classic and 1 is Express; the duration in
// seconds matters for the Express list.
Entry Made(int score, int mode, int duration = 0) {
    Entry e;
    e.name = "P" + std::to_string(score);
    e.mode = mode;
    e.map = score % 5;
    e.score = score;
    e.wave = 30;
    e.diff = 1;
    e.duration = duration;
    return e;
}

TEST_F(SettingsScoreTest, LocalListsShowWavesAndDurations) {
    // The list is filled and marked as loaded before the panel opens, so that these three entries
    // are the ones it shows. One is Classic and two are Express.
    ZorLeaderBoard::localList = {Made(900, 0), Made(845, 1, 845), Made(700, 1, 59)};
    ZorLeaderBoard::loaded = true;
    OpenScores();
    EXPECT_EQ(Read(W("ScorePanel", "Title")), "Personal High Score - Classic Mode");
    EXPECT_EQ(Read(W("ScorePanel", "HeadTextWave")), "Wave");
    EXPECT_EQ(Read(W("item", "TextWave")), "30");
    // Entries count difficulty from -1 for Easy, so 1 reads as Hard here, although the play setup
    // and the match save use 2 for it. A value past the last name gives an empty text, as checked
    // at the end.
    EXPECT_EQ(Read(W("item", "TextDiff")), "Hard");
    EXPECT_FALSE(Shown(W("item2")));
    Click(W("ScorePanel", "ExpressButton"), 1);
    EXPECT_EQ(Read(W("ScorePanel", "Title")), "Personal High Score - Express Mode");
    EXPECT_EQ(Read(W("ScorePanel", "HeadTextWave")), "Time");
    // The last column changes with the mode: Express shows the duration as minutes and two-digit
    // seconds. 845 is 14 times 60 plus 5, so "14:05", and 59 gives "0:59".
    EXPECT_EQ(Read(W("item", "TextWave")), "14:05");
    EXPECT_EQ(Read(W("item", "TextRank")), "1");
    EXPECT_EQ(Read(W("item", "TextMap")), "Grove");
    EXPECT_EQ(Read(W("item2", "TextWave")), "0:59");
    EXPECT_EQ(Read(W("ScorePanel", "PageNum")), "Page - 1/1");
    EXPECT_EQ(UIM_Score::Duration(845), "14:05");
    EXPECT_EQ(UIM_Score::DifficultyName(-1), "Easy");
    EXPECT_EQ(UIM_Score::DifficultyName(4), "");
}

TEST_F(SettingsScoreTest, TwentyFiveGlobalEntriesGiveTwoPages) {
    // Scores run down from 1000 to 976, so the entries are already in rank order.
    for (int i = 0; i < 25; ++i) ZorLeaderBoard::globalClassicList.push_back(Made(1000 - i, 0));
    OpenScores();
    Click(W("ScorePanel", "ModeButton"), 1);
    // The button names the list it would switch to, so it reads "Local" while the global one
    // shows.
    EXPECT_EQ(Read(W("ScorePanel", "ModeButton")), "Local");
    EXPECT_EQ(Read(W("ScorePanel", "Title")), "Global High Score - Classic Mode");
    // A page has ten rows, the first named "item" and the last "item10". 25 entries would fill
    // three pages, but the count stops at two.
    EXPECT_EQ(Read(W("ScorePanel", "PageNum")), "Page - 1/2");
    EXPECT_FALSE(Shown(W("ScorePanel", "PrevButton")));
    EXPECT_EQ(Read(W("item10", "TextRank")), "10");
    Click(W("ScorePanel", "NextButton"), 1);
    EXPECT_EQ(Read(W("ScorePanel", "PageNum")), "Page - 2/2");
    // Ranks go on across pages: the first row of page 2 is 10 + 1.
    EXPECT_EQ(Read(W("item", "TextRank")), "11");
    EXPECT_EQ(Read(W("item10", "TextRank")), "20");
    EXPECT_FALSE(Shown(W("ScorePanel", "NextButton")));  // 21..25 are out of reach
    // Q goes back a page, E forward.
    SDL_Event q{};
    q.type = SDL_KEYDOWN;
    q.key.keysym.sym = SDLK_q;
    engine::Engine::pollInput = [q] { engine::Input::HandleEvent(q); };
    Frames(1);
    engine::Engine::pollInput = nullptr;
    EXPECT_EQ(Read(W("ScorePanel", "PageNum")), "Page - 1/2");
    // A fetched list redraws from page 1.
    ZorLeaderBoard::globalClassicList.resize(5);
    // No frame is stepped between the event and the reads, so the panel has to redraw inside its
    // handler. The five entries left fit on one page, and the sixth row is hidden.
    ZorLeaderBoard::onGlobalListE.Raise(true);
    EXPECT_EQ(Read(W("ScorePanel", "PageNum")), "Page - 1/1");
    EXPECT_FALSE(Shown(W("item6")));
}

}  // namespace
