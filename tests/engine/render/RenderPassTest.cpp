/*
 * Checks what a render pass draws, in which order, and when a kept picture spares the drawing.
 * Probe drawables append their names to one shared list. Each test hangs a lambda on the static
 * render hook and steps the engine, then compares the list with the names it expects. The lambda
 * refers to a renderer local to the test, so the hook is cleared before that renderer goes away.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderPass.h"
#include "engine/render/null/NullRenderer.h"

namespace {
std::vector<std::string> g_drawn;

class Probe : public engine::Drawable {
  public:
    Probe(std::string n, int o) : name(std::move(n)) { order = o; }
    void Draw(engine::Renderer&, const engine::Camera&) override { g_drawn.push_back(name); }
    std::string name;
};

class RenderPassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        g_drawn.clear();
    }
    void TearDown() override { engine::Engine::Reset(); }
};

Probe* Add(const std::string& name, int order) {
    return engine::GameObject::Create(name)->AddComponent<Probe>(name, order);
}
}  // namespace

// Sorting by order gives map (-5), creepA and creepB (both 0, in creation order), then ui (10).
// hidden has an inactive object and off a disabled component, so neither may appear.
TEST_F(RenderPassTest, DrawsByOrderThenCreationAndSkipsInactive) {
    Add("ui", 10);
    Add("map", -5);
    Add("creepA", 0);
    Add("hidden", 0)->gameObject()->SetActive(false);
    Add("creepB", 0);
    Add("off", 0)->SetEnabled(false);

    engine::NullRenderer r(800, 600);
    engine::Engine::render = [&r] { engine::RenderPass::Render(r); };
    engine::Engine::StepHeadless(1);
    engine::Engine::render = nullptr;

    EXPECT_EQ(g_drawn, (std::vector<std::string>{"map", "creepA", "creepB", "ui"}));
    EXPECT_EQ(r.frames, 1);
}

namespace {
// Keeps one picture per key, as a back end with a kept layer does.
class KeepingRenderer : public engine::NullRenderer {
  public:
    // True tells the caller to draw. Keys 5, 5, 6 give true, false, true: the first finds nothing
    // kept, the second matches, the third differs.
    bool BeginKeptLayer(uint64_t key) override {
        keys.push_back(key);
        const bool redraw = !kept || *kept != key;
        kept = key;
        return redraw;
    }
    std::vector<uint64_t> keys;
    std::optional<uint64_t> kept;
};
}  // namespace

TEST_F(RenderPassTest, TheMapLayerIsDrawnAgainOnlyWhenTheCameraOrItsPictureChanges) {
    engine::Camera cam;
    engine::Camera::main = &cam;
    Add("ground", -10)->sameForCamera = true;
    Probe* trees = Add("trees", -9);
    trees->sameForCamera = true;
    // creep does not set sameForCamera, so it ends the leading run of ground (-10) and trees (-9).
    Add("creep", 0);
    Add("late", 5)->sameForCamera = true;  // not among the first drawables: drawn every frame

    KeepingRenderer r;
    engine::Engine::render = [&r] { engine::RenderPass::Render(r); };
    auto frame = [](const char* what) {
        SCOPED_TRACE(what);
        g_drawn.clear();
        engine::Engine::StepHeadless(1);
    };
    const std::vector<std::string> all{"ground", "trees", "creep", "late"};
    const std::vector<std::string> kept{"creep", "late"};
    frame("first");
    EXPECT_EQ(g_drawn, all);
    frame("still");
    EXPECT_EQ(g_drawn, kept);
    cam.position.x += 0.5f;
    frame("moved");
    EXPECT_EQ(g_drawn, all);
    frame("still again");
    EXPECT_EQ(g_drawn, kept);
    // The camera stays still here, so only the changed version can cause the redraw.
    trees->pictureVersion += 1;
    frame("trees changed");
    EXPECT_EQ(g_drawn, all);
    cam.fieldOfView = 30.f;  // a zoom
    frame("zoomed");
    EXPECT_EQ(g_drawn, all);
    // One key per frame, six in all: keys 0 and 1 come from the unmoved camera, key 2 from after
    // its move.
    ASSERT_EQ(r.keys.size(), 6u);
    EXPECT_EQ(r.keys[0], r.keys[1]);
    EXPECT_NE(r.keys[1], r.keys[2]);
    engine::Engine::render = nullptr;
    engine::Camera::main = nullptr;
}
