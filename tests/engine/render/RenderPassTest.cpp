#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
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
