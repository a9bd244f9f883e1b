// The interface in a real SDL window (the dummy video driver: no display needed), driven by SDL
// mouse events through SDL's own queue. Screenshots of the HUD, the build panel, the summon
// panel, the tower ring, the pause menu and the game-over menu go to the build folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/build/BuildManager.h"
#include "game/content/MatchSceneCheck.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/ui/match/UIOverlay.h"
#include "game/waves/CreepView.h"
#include "tests/SdlEvents.h"
#include "tests/game/ui/UIFixture.h"

namespace {

class InterfaceWindowTest : public UIFixture {
  protected:
    std::unique_ptr<engine::SdlRenderer> window;

    glm::ivec2 size{1280, 720};

    void SetUp() override {
        UIFixture::SetUp();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        OpenWindow();
    }
    void OpenWindow() {
        std::string error;
        engine::Renderer::SetCurrent(nullptr);
        window.reset();
        window = engine::SdlRenderer::Create("Zorvat", size.x, size.y, &error);
        ASSERT_NE(window, nullptr) << error;
        engine::Renderer::SetCurrent(window.get());
    }
    void TearDown() override {
        engine::Engine::render = nullptr;
        UIFixture::TearDown();
        engine::Renderer::SetCurrent(nullptr);
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Boot() {
        BootInterface();
        // The window's loop: SDL's queue in, the render pass out.
        engine::Engine::pollInput = [] { engine::Input::PumpSdlEvents(); };
        engine::Engine::render = [this] { engine::RenderPass::Render(*window); };
        Frames(2);
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // A click of the left button at a screen point, one frame down and one frame up.
    static void ClickAt(glm::vec2 p) {
        Push(TestEvents::Motion(p));
        Push(TestEvents::Button(SDL_MOUSEBUTTONDOWN, p));
        Frames(1);
        Push(TestEvents::Button(SDL_MOUSEBUTTONUP, p));
        Frames(1);
    }
    // Where a widget sits on screen.
    static glm::vec2 At(engine::GameObject* g) {
        const float s = engine::ui::Canvas::all.front()->Scale();
        return engine::ui::RectOf(g)->worldRect.centre() * s;
    }
    void Shot(const std::string& name) {
        const auto dir = std::filesystem::path(ZORVAT_BINARY).parent_path();
        const std::string path = (dir / ("ui-" + name + ".png")).string();
        ASSERT_TRUE(window->SaveScreenshot(path)) << path;
        SDL_Surface* img = IMG_Load(path.c_str());
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->w, window->width());
        SDL_FreeSurface(img);
    }
    // Every shown widget of a panel lies on the screen.
    static void ExpectOnScreen(engine::GameObject* panel) {
        const glm::vec2 canvas = engine::ui::Canvas::all.front()->Size();
        const auto& r = engine::ui::RectOf(panel)->worldRect;
        EXPECT_GE(r.min.x, 0.f) << panel->name;
        EXPECT_GE(r.min.y, 0.f) << panel->name;
        EXPECT_LE(r.max().x, canvas.x + 0.5f) << panel->name;
        EXPECT_LE(r.max().y, canvas.y + 0.5f) << panel->name;
    }
};

TEST_F(InterfaceWindowTest, MouseBuildsSummonsPausesAndEndsTheMatch) {
    Boot();
    Frames(10);
    // The window's match is whole, interface included.
    EXPECT_TRUE(Zorvat::LastMatchSceneReport().withInterface);
    EXPECT_EQ(Zorvat::LastMatchSceneReport().problems, std::vector<std::string>{});
    Shot("hud");

    // A click on a tile opens the build panel.
    ClickAt(ScreenOf(Tile(5)));
    Frames(15);
    ASSERT_TRUE(Shown(W("BuildPanel")));
    Shot("build-panel");
    const int gold = Gold();
    engine::GameObject* arrowButton = W("BuildPanel", "BuildButton");
    ClickAt(At(arrowButton));
    ClickAt(At(arrowButton));
    Frames(1);  // the action is a command: it applies at the start of the next frame
    ASSERT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 1u);
    EXPECT_LT(Gold(), gold);
    Zorvat::UnitTower* tower = Tessik::BuildManager::GetAllTowerList()[0];
    Seconds(tower->GetBuildDuration() + 0.5);

    // The summon panel: the free pick unlocks Fire at once.
    ClickAt(At(W("ManaButton")));
    Frames(15);
    ASSERT_TRUE(Shown(W("ElementRow")));
    engine::GameObject* fire = W("ElementRow", "ZorButton2");
    ClickAt(At(fire));
    Shot("summon-panel");
    ClickAt(At(fire));
    Frames(1);  // the action is a command: it applies at the start of the next frame
    EXPECT_EQ(Zorvat::ZorLogic::GetPlayerElementProgress(1), 1);

    // The tower's ring offers Fire; the first click shows what the combination costs.
    ClickAt({640, 700});  // open ground: nothing selected
    Frames(20);
    ClickAt(ScreenOf(tower->transform()->position() + glm::vec3(0.f, 0.5f, 0.f)));
    Frames(2);
    ASSERT_TRUE(Shown(W("TowerButtons")));
    engine::GameObject* combineFire = W("TowerButtons", "CombineButton4");
    ASSERT_TRUE(Shown(combineFire));
    ClickAt(At(combineFire));
    EXPECT_EQ(Read(W("TowerButtons", "Cost")), std::to_string(tower->GetCombineCost().front()));
    Shot("tower-ring");

    // Pause and resume with the mouse.
    ClickAt(At(W("PauseButton")));
    Frames(20);
    ASSERT_TRUE(Shown(W("PauseMenu")));
    Shot("pause-menu");
    ClickAt(At(W("PauseMenu", "ResumeButton")));
    Frames(20);
    EXPECT_FALSE(Shown(W("PauseMenu")));

    // The loss: the game-over menu with its score lines.
    Tessik::GameControl::OnUnitReachDestination(10);
    for (int i = 0; i < 600 && !Shown(W("GameOverMenu")); ++i) Frames(1);
    Frames(20);
    ASSERT_TRUE(Shown(W("GameOverMenu")));
    Shot("game-over");
    EXPECT_EQ(Read(W("GameOverMenu", "Title")), "Game Over!");
}

TEST_F(InterfaceWindowTest, LargeAndResizedWindowsKeepThePanelsOnScreen) {
    size = {1920, 1080};
    OpenWindow();
    Boot();
    ClickAt(ScreenOf(Tile(5)));
    Frames(15);
    ClickAt(At(W("BuildPanel", "BuildButton")));
    Frames(2);
    ASSERT_TRUE(Shown(W("TowerInfo")));
    Shot("build-panel-1080");
    for (const char* p : {"BuildPanel", "TowerInfo", "Resources", "MatchButtons", "ZorSummon"})
        ExpectOnScreen(W(p));

    // A wave on the map: a hurt creep has its HP bar just above it.
    ClickAt(At(W("SpawnButton")));
    auto render = engine::Engine::render;
    engine::Engine::render = nullptr;  // the walk itself need not be drawn
    Seconds(6.0);
    engine::Engine::render = render;
    Frames(1);
    auto& overlay = *ZORVAT_UI::UIOverlay::instance;
    ASSERT_FALSE(overlay.overlayedUnitList.empty());
    Zorvat::Unit* creep = overlay.overlayedUnitList.front().Get();
    ASSERT_NE(creep, nullptr);
    creep->HP = creep->fullHP * 0.5f;
    Frames(1);
    bool barNearCreep = false;
    const float k = engine::ui::Canvas::all.front()->Scale();
    glm::vec2 spriteAt;
    const float px = creep->gameObject()->GetComponent<Zorvat::CreepView>()->ScreenSize(
        *engine::Camera::main, &spriteAt);
    const glm::vec2 above = spriteAt - glm::vec2(0.f, px * 0.5f + 3.f);
    for (const auto& bar : overlay.overlayList)
        if (bar.rootObj->activeSelf() &&
            glm::length(glm::vec2(bar.rectT->worldRect.centre().x, bar.rectT->worldRect.max().y) *
                            k -
                        above) < 3.f)
            barNearCreep = true;
    EXPECT_TRUE(barNearCreep);
    Shot("wave-1080");

    // The player makes the window small: the interface scales down with it.
    SDL_SetWindowSize(window->window(), 1024, 600);
    Frames(3);
    ASSERT_EQ(window->width(), 1024);
    EXPECT_FLOAT_EQ(engine::ui::Canvas::all.front()->Scale(), 0.8f);
    Shot("resized");
    for (const char* p : {"BuildPanel", "TowerInfo", "Resources", "MatchButtons", "ZorSummon"})
        ExpectOnScreen(W(p));
}

}  // namespace
