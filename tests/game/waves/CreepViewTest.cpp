// How creeps are drawn: the billboard from the sprite view's state, the HP bar and badge, and
// the code-made pictures.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "game/waves/CreepSpriteArt.h"
#include "game/waves/CreepSpriteManager.h"
#include "tests/game/waves/CreepFixture.h"

namespace {

// Keeps every triangle list drawn, with its texture.
class RecordingRenderer : public engine::Renderer {
  public:
    struct Call {
        engine::TextureId tex;
        std::vector<engine::Vertex> v;
    };
    std::vector<Call> calls;
    engine::TextureId next = 0;

    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void DrawTriangles(const engine::Vertex* v, size_t n, engine::TextureId tex) override {
        calls.push_back({tex, std::vector<engine::Vertex>(v, v + n)});
    }
    void DrawText(const std::string&, glm::vec2, float, engine::Color, engine::TextAlign) override {
    }
    glm::vec2 MeasureText(const std::string&, float) override { return {0, 0}; }
    engine::TextureId CreateTexture(int, int, const uint32_t*) override { return ++next; }
    void DestroyTexture(engine::TextureId) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    const Call* Textured() const {
        for (const Call& c : calls)
            if (c.tex != 0) return &c;
        return nullptr;
    }
};

class CreepViewTest : public CreepFixture {
  protected:
    RecordingRenderer rec;
    void Draw(UnitCreep* c) {
        rec.calls.clear();
        c->thisObj->GetComponent<Zorvat::CreepView>()->Draw(rec, *engine::Camera::main);
    }
};

TEST_F(CreepViewTest, TheSpriteIsDrawnWithTheChosenViewMirroringAndFade) {
    BootCreeps();
    Zorvat::CameraRig::instance->camDir = {0, 0, 1};
    UnitCreep* c = SpawnCreep([](UnitCreep& u) {
        u.fast = true;
        AttachIndicator(&u);
    });
    Draw(c);
    EXPECT_TRUE(rec.calls.empty());  // the renderer comes on a frame later
    Frames(1);
    Draw(c);
    const RecordingRenderer::Call* sprite = rec.Textured();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->tex, kBack);
    // Mirrored: the left edge shows the right of the picture.
    EXPECT_EQ(sprite->v[0].uv.x, 1.f);
    EXPECT_LT(sprite->v[0].pos.x, sprite->v[1].pos.x);
    EXPECT_EQ(sprite->v[0].color.a, 255);
    // Backdrop and sprite; no HP bar while unhurt; the Fast badge only shows during a boost.
    EXPECT_EQ(rec.calls.size(), 2u);
    Seconds(3.2);
    Draw(c);
    EXPECT_EQ(rec.calls.size(), 4u);  // and the Fast badge, its sign apart (a layer over it)

    c->HP = c->fullHP * 0.5f;
    c->Dead(nullptr);
    Seconds(0.2);
    Draw(c);
    ASSERT_EQ(rec.calls.size(), 2u);  // no bar and no badge once dead
    ASSERT_NE(rec.Textured(), nullptr);
    EXPECT_LT(rec.Textured()->v[0].color.a, 160);
    Seconds(0.3);
    Draw(c);
    EXPECT_TRUE(rec.calls.empty());  // back in the pool
}

TEST_F(CreepViewTest, TheHPBarFollowsTheHPAndTheShieldShowsWhileInvincible) {
    BootCreeps();
    UnitCreep* c = SpawnCreep();
    Frames(1);
    auto fillWidth = [&] {
        // The bar's second quad is the fill; its width against the bar's.
        const auto& v = rec.calls.back().v;
        if (v.size() < 12) return 0.f;
        return (v[7].pos.x - v[6].pos.x) / (v[1].pos.x - v[0].pos.x);
    };
    Draw(c);
    EXPECT_EQ(rec.calls.size(), 2u);  // unhurt: backdrop and sprite, no bar
    c->HP = c->fullHP * 0.5f;
    Draw(c);
    const float half = fillWidth();
    EXPECT_GT(half, 0.4f);
    c->HP = c->fullHP * 0.25f;
    Draw(c);
    EXPECT_NEAR(fillWidth(), half * 0.5f, 0.02f);
    c->HP = -10;
    Draw(c);
    EXPECT_EQ(fillWidth(), 0.f);
    c->HP = c->fullHP;
    c->invincible = true;
    Draw(c);
    EXPECT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].tex, 0u);  // the shield ring, behind the sprite
}

TEST(CreepSpriteArtTest, PicturesCarryTheElementAndGrowWithTheLevel) {
    using Zorvat::CreepSpriteArt;
    auto covered = [](const std::vector<uint32_t>& px) {
        int n = 0;
        for (uint32_t p : px) n += (p >> 24) != 0;
        return n;
    };
    const int s = CreepSpriteArt::kSize;
    for (int type = 0; type <= 6; ++type) {
        const auto low = CreepSpriteArt::Pixels(type, 0, true);
        const auto high = CreepSpriteArt::Pixels(type, 6, true);
        ASSERT_EQ(low.size(), static_cast<size_t>(s * s));
        EXPECT_EQ(low[0], 0u);  // the corners stay clear
        EXPECT_GT(covered(high), covered(low)) << type;
        // Below the face the body shows the element's colour family.
        const uint32_t p = low[static_cast<size_t>(s * 5 / 8) * s + s / 2 - 8];
        const engine::Color e = CreepSpriteArt::ElementColor(type);
        EXPECT_NEAR(static_cast<int>(p & 0xff), e.r, 70) << type;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), e.g, 70) << type;
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), e.b, 70) << type;
        EXPECT_NE(CreepSpriteArt::Pixels(type, 3, true), CreepSpriteArt::Pixels(type, 3, false));
    }
}

TEST(CreepSpriteArtTest, TheSpriteManagerGetsEveryListFilled) {
    engine::Engine::Reset();
    engine::SceneManager::RegisterBuilder("Art", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Art"));
    auto* m = engine::GameObject::Create("Sprites")->AddComponent<Zorvat::_CreepSpriteManager>();
    RecordingRenderer r;
    Zorvat::CreepSpriteArt::FillSpriteManager(*m, r);
    std::set<Zorvat::Sprite> all;
    for (auto* list :
         {&m->listC, &m->listD, &m->listE, &m->listF, &m->listL, &m->listN, &m->listW}) {
        EXPECT_EQ(list->size(), 14u);
        all.insert(list->begin(), list->end());
    }
    EXPECT_EQ(m->listB.size(), 36u);
    all.insert(m->listB.begin(), m->listB.end());
    all.insert(m->bossF);
    all.insert(m->bossB);
    EXPECT_EQ(all.size(), 7u * 14 + 36 + 2);
    EXPECT_EQ(all.count(0), 0u);
    engine::Engine::Reset();
}

}  // namespace
