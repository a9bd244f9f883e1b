// The camera's home view: every map's whole lap and every build tile on screen, below the HUD's
// top bar, at the common screen sizes; the Home key, C and the HUD's button return to it, and a
// resized window keeps it while the player has not moved the view.
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "game/map/MapData.h"
#include "game/scene/CameraRig.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Zorvat::CameraRig;

class CameraHomeTest : public UIFixture {
  protected:
    void TearDown() override {
        engine::Renderer::SetCurrent(nullptr);
        UIFixture::TearDown();
    }
    static std::vector<glm::vec3> MapPoints(int map) {
        static const char* kNames[] = {"grove", "lava", "ruins", "spiral", "ice"};
        const auto data = Zorvat::MapData::Load(kNames[map], nullptr);
        if (!data) return {};
        std::vector<glm::vec3> points = data->LapRoute();
        for (const glm::vec3& t : data->AllTileCenters()) points.push_back(t);
        return points;
    }
    // How many of the points lie off the screen or under the top bar.
    static int OutOfView(const std::vector<glm::vec3>& points, glm::vec2 size) {
        int out = 0;
        for (const glm::vec3& p : points) {
            bool behind = false;
            const glm::vec2 s = engine::Camera::main->WorldToScreen(p, &behind);
            out += behind || s.x < 0.f || s.x > size.x || s.y < 0.1f * size.y || s.y > size.y;
        }
        return out;
    }
};

// Each map opens at the small size; the window then grows to the others, as a player resizes it.
TEST_F(CameraHomeTest, EveryMapIsInViewAtEverySize) {
    // Kept for the process: sprites remember the renderer their texture was made for.
    static engine::NullRenderer screens[] = {{1024, 600}, {1280, 720}, {1920, 1080}};
    for (int map = 0; map < 5; ++map) {
        engine::Renderer::SetCurrent(&screens[0]);
        BootInterface({}, map);
        const auto points = MapPoints(map);
        ASSERT_FALSE(points.empty());
        for (engine::NullRenderer& screen : screens) {
            SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                         " map " + std::to_string(map));
            engine::Renderer::SetCurrent(&screen);
            Frames(1);
            EXPECT_EQ(OutOfView(points, {screen.width(), screen.height()}), 0);
        }
        UIFixture::TearDown();
    }
}

TEST_F(CameraHomeTest, HomeKeyButtonAndResizeBringTheWholeMapBack) {
    static engine::NullRenderer small(1024, 600), large(1920, 1080);
    engine::Renderer::SetCurrent(&small);
    BootInterface({}, 3);  // the spiral, tallest of the maps
    const auto points = MapPoints(3);
    CameraRig& rig = *CameraRig::instance;
    ASSERT_TRUE(rig.AtHome());
    auto wander = [&] {
        rig.focus.x += 8.f;
        rig.zoom *= 0.5f;
        rig.Apply();
        Frames(1);
        ASSERT_GT(OutOfView(points, {1024, 600}), 0);
        ASSERT_FALSE(rig.AtHome());
    };
    wander();
    Key(SDLK_HOME);
    EXPECT_TRUE(rig.AtHome());
    EXPECT_EQ(OutOfView(points, {1024, 600}), 0);
    wander();
    Key(SDLK_c);
    EXPECT_TRUE(rig.AtHome());
    wander();
    ASSERT_TRUE(Click(W("ViewButton")));
    EXPECT_TRUE(rig.AtHome());
    EXPECT_EQ(OutOfView(points, {1024, 600}), 0);

    // A larger window at home: framed again for its size.
    engine::Renderer::SetCurrent(&large);
    Frames(2);
    EXPECT_TRUE(rig.AtHome());
    EXPECT_EQ(OutOfView(points, {1920, 1080}), 0);
    // Moved away, a resize leaves the player's view alone.
    wander();
    const glm::vec3 moved = rig.focus;
    engine::Renderer::SetCurrent(&small);
    Frames(2);
    EXPECT_EQ(rig.focus, moved);
}

}  // namespace
