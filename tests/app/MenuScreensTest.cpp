// Every panel of the menus at 1280x720, 1920x1080 and 1024x600 and at each interface-scale
// preset: every shown label fits its box and every shown widget lies on the screen, with long
// names and numbers. With ZORVAT_MENU_SHOTS set it draws each one in an SDL window (the dummy
// driver) and writes build/menu-shots/<panel>-<w>x<h>-<preset>.png to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/FrontEnd.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/RenderPass.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/MatchReset.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/UIM_AchievementsMenu.h"
#include "game/ui/frontend/UIM_ExtrasMenu.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/ui/kit/InterfaceScale.h"

namespace {

namespace fs = std::filesystem;
using Param = std::tuple<glm::ivec2, int>;

// Runs the menus once for each pair of screen size and scale preset. SetUp clears the shared game
// state and installs a renderer of that size, a null one unless pictures are asked for. The test
// then walks from panel to panel with Click and calls Look on each, which lays out the canvas and
// measures its labels. Click and Look find widgets through the front canvas, so OpenMenu has to
// load a scene before either is used.
class MenuScreensTest : public ::testing::TestWithParam<Param> {
  protected:
    // Owns the renderer. Renderer::SetCurrent gets only a raw pointer to it, so that pointer has
    // to be taken back before this is reset.
    std::unique_ptr<engine::Renderer> screen;
    // The same renderer seen as an SDL window, not owned; null when no pictures are asked for,
    // which Look and TearDown use as their test.
    engine::SdlRenderer* window = nullptr;
    // Tells the runs apart in failure messages and picture names: preset 0 at 1280x720 gives
    // "1280x720-fit", preset 125 gives "1280x720-125".
    std::string suffix;

    void SetUp() override {
        const auto [size, preset] = GetParam();
        suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + "-" +
                 (preset == 0 ? std::string("fit") : std::to_string(preset));
        Reset();
        if (std::getenv("ZORVAT_MENU_SHOTS")) {
            // SDL picks its video driver when the subsystem starts, so the variable is set before
            // that.
            SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            std::string error;
            auto w = engine::SdlRenderer::Create("Zorvat", size.x, size.y, &error);
            ASSERT_NE(w, nullptr) << error;
            // Taken before the move below, which leaves w empty.
            window = w.get();
            screen = std::move(w);
            engine::Engine::render = [this] { engine::RenderPass::Render(*window); };
        } else {
            screen = std::make_unique<engine::NullRenderer>(size.x, size.y);
        }
        engine::Renderer::SetCurrent(screen.get());
        ZORVAT_UI::InterfaceScale::SetPreset(preset);
    }
    // The order matters: the render hook and the current renderer are dropped while the screen
    // still exists, the screen is destroyed next, and SDL's video is shut down only after its
    // window is gone.
    void TearDown() override {
        Reset();
        engine::Engine::render = nullptr;
        engine::Renderer::SetCurrent(nullptr);
        screen.reset();
        if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Runs before and after each test, because scores, achievements and play choices are held in
    // statics and would pass from one size and preset to the next.
    static void Reset() {
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::Store::UseMemory();
        Zorvat::ResetMatchStatics();
        Zorvat::ZorLeaderBoard::ResetState();
        Zorvat::AchievementManager::ResetState();
        ZORVAT_UI::UIM_Play2::ResetChoices();
    }
    static void Frames(int n) { engine::Engine::StepHeadless(n); }
    static engine::GameObject* W(const std::string& name) {
        return engine::ui::Find(engine::ui::Canvas::all.front()->gameObject(), name);
    }
    // The button is looked up under its parent, so a name that several panels share finds the one
    // meant. A failed assertion leaves only this helper, not the test, so the message names both
    // parts. The 20 frames let the screen react before the next look.
    static void Click(const std::string& parent, const std::string& name) {
        ASSERT_TRUE(engine::ui::Click(engine::ui::Find(W(parent), name))) << parent << " " << name;
        Frames(20);
    }

    // Every shown label fits and every shown widget is on the screen; a picture when asked.
    void Look(const std::string& what) {
        Frames(2);
        engine::ui::Canvas* c = engine::ui::Canvas::all.front();
        // Laid out at once, so the size and rectangles read below belong to what is shown now.
        c->LayoutNow();
        const glm::vec2 canvas = c->Size();
        std::vector<engine::ui::Text*> texts;
        c->gameObject()->GetComponentsInChildren<engine::ui::Text>(texts);
        for (engine::ui::Text* t : texts) {
            // Hidden panels stay in the canvas's tree and are searched too; their labels, and
            // empty ones, are not judged.
            if (!engine::ui::IsShown(t->gameObject()) || t->text.empty()) continue;
            auto* rt = engine::ui::RectOf(t->gameObject());
            // Fits is asked only after the text is laid out for its own box at the canvas's
            // present scale.
            t->LayoutFor(*rt, c->Scale());
            EXPECT_TRUE(t->Fits()) << what << " " << suffix << ": " << t->gameObject()->name
                                   << " \"" << t->text << "\"";
            const auto& r = rt->worldRect;
            // Half a unit is allowed for rounding: on a canvas 1280 wide, a right edge at 1280.4
            // passes and one at 1281 fails.
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= canvas.x + 0.5f &&
                        r.max().y <= canvas.y + 0.5f)
                << what << " " << suffix << ": " << t->gameObject()->name << " off the screen";
        }
        if (!window) return;
        const fs::path dir = fs::path(ZORVAT_BINARY).parent_path() / "menu-shots";
        fs::create_directories(dir);
        EXPECT_TRUE(window->SaveScreenshot((dir / (what + "-" + suffix + ".png")).string()));
    }
    void OpenMenu() {
        Zorvat::App::Options o;
        o.noTutorials = true;  // the tips have tests of their own
        Zorvat::App::PrepareFrontEnd(o, 1);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene));
        Frames(30);
    }
};

TEST_P(MenuScreensTest, EveryPanelFitsTheScreen) {
    // Whether a label fits depends on real glyph widths, so without the font the result would mean
    // nothing.
    if (!engine::ui::FontMetrics::HasFont()) GTEST_SKIP() << "no DejaVu Sans on this system";
    // Long names and large numbers, a saved match, and a name to ask for.
    Zorvat::Entry e;
    e.name = "Maximilian Wolfgang";
    e.mode = 1;
    e.map = 3;
    e.score = 99999999;
    e.wave = 199;
    e.diff = 2;
    e.duration = 35999;
    for (int i = 0; i < 10; ++i) Zorvat::ZorLeaderBoard::globalExpressList.push_back(e);
    Zorvat::ZorLeaderBoard::localList = {e, e, e};
    auto& s = engine::Store::Get();
    // The saved match goes into the store before the menu opens, so that the resume panel has
    // something to show. Only the first element spells out std::pair; the others take their type
    // from it.
    for (auto [k, v] : {std::pair{"ZorMap", 3},
                        {"ZorMode", 0},
                        {"Difficulty", 3},
                        {"ZorGold", 9999999},
                        {"ZorLife", 100},
                        {"waveIdx", 198},
                        {"SaveExist", 1}})
        s.SetInt(k, v);
    OpenMenu();
    Look("name-prompt");
    // The name is set directly and the prompt hidden, with no typing, which uncovers the resume
    // panel.
    Zorvat::ZorLeaderBoard::SetName("Maximilian Wolfgang");
    ZORVAT_UI::UIM_NameInput::Hide();
    Frames(20);
    Look("resume");
    Click("PlayResumePanel", "NewGameButton");
    Look("play1");
    Click("Play1Panel", "NextButton");
    Click("Play2Panel", "GodButton");
    Click("Play2Panel", "ChaosButton");
    Click("Play2Panel", "DiffButton3");
    Look("play2");
    Click("MainMenu", "SettingsButton");
    Look("settings");
    Click("SettingPanel", "ClearAchievementsButton");
    Look("settings-clear");
    Click("ClearPopUp", "CancelButton");
    Click("MainMenu", "ScoresButton");
    Look("scores-local");
    // These two clicks lead from the local list to the global Express one, filled above with ten
    // copies of the long entry.
    Click("ScorePanel", "ExpressButton");
    Click("ScorePanel", "ModeButton");
    Look("scores-global");

    // 18 has to be among the unlocked ones here, as its card is opened further down.
    for (int n : {0, 1, 5, 18}) Zorvat::AchievementManager::UnlockAchievement(n, 6);
    ZORVAT_UI::LoadMenuScene(ZORVAT_UI::kAchievementsScene);
    // The new scene gets 40 frames to come up before its widgets are searched for.
    Frames(40);
    Look("achievements-towers");
    Click("AchievementsMenu", "BasicButton");
    Look("achievements-basic");
    Click("AchievementsMenu", "AdvancedButton");
    Look("achievements-advanced");
    Click("AdvancedAchievementsPanel", "AchievementIcon18");
    Look("achievement-card");

    ZORVAT_UI::LoadMenuScene(ZORVAT_UI::kExtrasScene);
    Frames(40);
    Click("TowersPanel", "TowerIcon0");
    Look("extras-towers");
    Click("ExtrasMenu", "BuildButton");
    Look("extras-builds");
    Click("ExtrasMenu", "CreditsButton");
    Look("extras-credits");
}

// Three sizes by five presets make 15 runs; preset 0 is the one named "fit".
INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720),
                                                              glm::ivec2(1920, 1080),
                                                              glm::ivec2(1024, 600)),
                                            ::testing::Values(0, 75, 100, 125, 150)));

}  // namespace
