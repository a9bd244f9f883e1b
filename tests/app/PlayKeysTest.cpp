// Desktop controls: a click on a tile selects it, a number key builds there, Space calls a wave.
#include <gtest/gtest.h>

#include <vector>

#include "app/PlayKeys.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "tests/SdlEvents.h"
#include "tests/game/MatchFixture.h"

namespace {
using UnitTowerPtr = Zorvat::UnitTower*;

// Plays the first map with made-up SDL events. A test passes events to Frame, which queues them
// and steps one frame; the pollInput hook hands them to Input during that frame, where PlayKeys
// and the selection react. A key press only queues a game command, so the tests step one more
// frame before they look at towers or gold.
class PlayKeysTest : public MatchFixture {
  protected:
    // Emptied by each poll, so an event is delivered once even when many frames follow.
    std::vector<SDL_Event> queued;
    Zorvat::App::PlayKeys* keys = nullptr;
    void SetUp() override {
        MatchFixture::SetUp();
        engine::Engine::pollInput = [this] {
            for (const SDL_Event& e : queued) engine::Input::HandleEvent(e);
            queued.clear();
        };
        Zorvat::RegisterMatchScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(Zorvat::MapSceneName(0)));
        keys = engine::GameObject::Create("PlayKeys")->AddComponent<Zorvat::App::PlayKeys>();
        Frames(2);
    }
    // The hook holds a pointer to this fixture, so it is removed before anything else is taken
    // down.
    void TearDown() override {
        engine::Engine::pollInput = nullptr;
        MatchFixture::TearDown();
    }
    void Frame(std::vector<SDL_Event> events) {
        queued = std::move(events);
        Frames(1);
    }
    static SDL_Event Button(Uint32 type, glm::vec2 p) { return TestEvents::Button(type, p); }
    static SDL_Event Key(SDL_Keycode k) { return TestEvents::Key(SDL_KEYDOWN, k); }
};

TEST_F(PlayKeysTest, ClickATileThenPressOneBuildsAnArrowThere) {
    // The map is loaded again just for its tile positions; the test relies on scene 0 being this
    // same map.
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    ASSERT_NE(engine::Camera::main, nullptr);
    const glm::vec3 tile = map->AllTileCenters().at(5);
    bool behind = false;
    // A point behind the camera has no usable screen position, so the flag is checked before the
    // click is sent there.
    const glm::vec2 at = engine::Camera::main->WorldToScreen(tile, &behind);
    ASSERT_FALSE(behind);
    // Press and release go in separate frames, as a real click would.
    Frame({Button(SDL_MOUSEBUTTONDOWN, at)});
    Frame({Button(SDL_MOUSEBUTTONUP, at)});
    ASSERT_EQ(Zorvat::SelectionControl::GetBuildPointCount(), 1);
    // The tile went to screen coordinates and back through the click, so the position is compared
    // with a small tolerance.
    EXPECT_LT(glm::length(Zorvat::SelectionControl::GetBuildPointList()[0] - tile), 0.01f);

    const int gold = Gold();
    // A key queues a command; it is applied at the start of the next frame.
    Frame({Key(SDLK_1)});
    Frames(1);
    const auto towers = Tessik::BuildManager::GetAllTowerList();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_LT(glm::length(towers[0]->transform()->position() - tile), 0.01f);
    EXPECT_LT(Gold(), gold);

    // With no tile selected the key builds nothing and says why.
    std::vector<std::string> messages;
    // Subscribed only after the build above, so the list holds nothing but the refusal of the
    // second key.
    Tessik::GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
    Frame({Key(SDLK_2)});
    Frames(1);
    EXPECT_EQ(Tessik::BuildManager::GetAllTowerList().size(), 1u);
    EXPECT_EQ(messages, std::vector<std::string>{"Select a Build Point First"});
    EXPECT_EQ(keys->message(), "Select a Build Point First");
    EXPECT_EQ(Zorvat::App::PlayKeys::StatusLine(),
              "Lives 10   Gold " + std::to_string(Gold()) + "   Wave 0   Mana 0 + 1");

    Frame({Key(SDLK_SPACE)});
    Frames(1);
    // Wave ids start at 0 while the status line counts from 1: the first wave has id 0 and is
    // shown as "Wave 1".
    EXPECT_EQ(Zorvat::SpawnManager::GetCurrentWaveID(), 0);
    EXPECT_NE(Zorvat::App::PlayKeys::StatusLine().find("Wave 1 "), std::string::npos);
}

TEST_F(PlayKeysTest, ClickATowerThenUpgradeCombineAndSellItWithKeys) {
    using Tessik::BuildManager;
    using Zorvat::SelectionControl;
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    ASSERT_TRUE(map.has_value());
    const glm::vec3 tile = map->AllTileCenters().at(5);
    // Takes a world position, so the same helper clicks a bare tile and, half a unit higher, the
    // tower on it.
    auto click = [&](const glm::vec3& world) {
        const glm::vec2 at = engine::Camera::main->WorldToScreen(world);
        Frame({Button(SDL_MOUSEBUTTONDOWN, at)});
        Frame({Button(SDL_MOUSEBUTTONUP, at)});
    };
    std::vector<std::string> messages;
    Tessik::GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
    // Gold enough for everything below, so that no order is refused for its price.
    Tessik::ResourceManager::SetResourceVal({5000});
    Zorvat::ZorLogic::SetPlayerElementProgress(1, 1);  // Fire at level 1

    click(tile);
    Frame({Key(SDLK_1)});  // an Arrow, selected once it is built
    Frames(1);
    ASSERT_EQ(BuildManager::GetAllTowerList().size(), 1u);
    UnitTowerPtr arrow = BuildManager::GetAllTowerList()[0];
    // A little past the build time, so the tower is finished when it is clicked.
    Seconds(arrow->buildDuration + 0.1);
    // Building had already selected the tower; without this the check below would pass even if the
    // click did nothing.
    SelectionControl::ClearSelectedTower();
    // A click on the tower (its top, half a unit up) selects it.
    click(tile + glm::vec3(0, 0.5f, 0));
    ASSERT_EQ(SelectionControl::GetSelectedTower(), arrow);

    // A basic tower has no upgrade: the refusal shows.
    Frame({Key(SDLK_u)});
    Frames(1);
    ASSERT_FALSE(messages.empty());
    // The text on show has to be the latest message sent, whatever its wording; the unchanged
    // level proves that nothing was upgraded.
    EXPECT_EQ(keys->message(), messages.back());
    EXPECT_EQ(arrow->level, 1);

    // Shift+4 combines it with Fire (the panel's order: Light, Darkness, Water, Fire, ...).
    const int gold = Gold();
    // Shift comes before the 4 in the same frame, so it is already held when the digit is handled.
    SDL_Event shift = TestEvents::Key(SDL_KEYDOWN, SDLK_LSHIFT);
    Frame({shift, Key(SDLK_4)});
    Frames(1);
    // Released again, so that the S further down arrives as a plain key.
    Frame({TestEvents::Key(SDL_KEYUP, SDLK_LSHIFT)});
    EXPECT_TRUE(arrow->upgradedWithElement);
    EXPECT_EQ(arrow->damageType, 2);
    // The combination costs 125, taken when the command is applied and not when the work is done.
    EXPECT_EQ(Gold(), gold - 125);

    // S sells it once built; the refund comes at once.
    Seconds(arrow->buildDuration + 0.1);
    SelectionControl::ClearSelectedTower();
    click(tile + glm::vec3(0, 0.5f, 0));
    const int beforeSale = Gold();
    // Read before the sale, while the tower still stands; its first value is the gold.
    const int refund = arrow->GetSellValue().front();
    Frame({Key(SDLK_s)});
    Frames(1);
    EXPECT_EQ(Gold(), beforeSale + refund);
    EXPECT_TRUE(arrow->sold);
}

}  // namespace
