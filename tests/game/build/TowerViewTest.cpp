// How towers are drawn: the base in the element colour of the damage type, previews see-through.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/towers/TowerView.h"
#include "game/waves/CreepSpriteArt.h"
#include "tests/game/build/BuildFixture.h"

namespace {
using Tessik::BuildManager;
using Zorvat::UnitTower;

// Keeps the vertices of every triangle call and drops everything else, so a test can look for a
// colour without a window or a graphics device.
class CollectingRenderer : public engine::Renderer {
  public:
    std::vector<engine::Vertex> verts;
    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void DrawTriangles(const engine::Vertex* v, size_t n, engine::TextureId) override {
        // Appends, because one tower may be drawn in several calls. Draw() in the fixture does the
        // clearing.
        verts.insert(verts.end(), v, v + n);
    }
    void DrawText(const std::string&, glm::vec2, float, engine::Color, engine::TextAlign) override {
    }
    glm::vec2 MeasureText(const std::string&, float) override { return {0, 0}; }
    engine::TextureId CreateTexture(int, int, const uint32_t*) override { return 0; }
    void DestroyTexture(engine::TextureId) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    // The match includes alpha: an opaque colour and the same colour at alpha 120 count as
    // different, which the preview check relies on.
    bool Has(engine::Color c) const {
        for (const auto& v : verts)
            if (v.color == c) return true;
        return false;
    }
};

class TowerViewTest : public BuildFixture {
  protected:
    engine::Camera cam;
    CollectingRenderer rec;
    void SetUp() override {
        BuildFixture::SetUp();
        // Looks down at the origin, around which the row of four tiles is centred.
        cam.position = {0.f, 20.f, -12.f};
        cam.target = {0.f, 0.f, 0.f};
    }
    // Clears first, so Has() speaks only of the tower drawn last.
    void Draw(UnitTower* t) {
        rec.verts.clear();
        t->gameObject()->GetComponent<Zorvat::TowerView>()->Draw(rec, cam);
    }
};

TEST_F(TowerViewTest, TheBaseTakesTheElementColourOfTheDamageType) {
    const Zorvat::MapPlatform row{{0, 0, 0}, 4, 1, 0};
    BootBuild({row});
    SetGold(1000);
    const auto tiles = row.TileCenters();
    // Build ID and damage type are different numbers: Fire is button 3 but damage type 2, and
    // Arrow is 0 in both.
    const struct {
        int id, tile, damageType;
    } cases[] = {{3, 0, 2}, {2, 1, 1}, {0, 2, 0}};  // Fire, Water, Arrow (composite)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Tap(tiles[static_cast<size_t>(c.tile)]);
        ASSERT_EQ(BuildManager::BuildTower(c.id), "");
        // New towers are added at the end of the list, so the last one is the tower just built.
        UnitTower* t = BuildManager::GetAllTowerList().back();
        ASSERT_EQ(t->damageType, c.damageType);
        Draw(t);
        EXPECT_TRUE(rec.Has(Zorvat::CreepSpriteArt::ElementColor(c.damageType)));
    }
    // A preview is drawn see-through in the same colour.
    Tap(tiles[3]);
    // Uses the fourth tile, the only one the cases above left without a tower.
    BuildManager::ShowSampleTower(3);
    Draw(manager->sampleFire[0].Get());
    const engine::Color fire = Zorvat::CreepSpriteArt::ElementColor(2);
    // Both checks are needed: the opaque colour must be absent and the see-through one present.
    EXPECT_FALSE(rec.Has(fire));
    EXPECT_TRUE(rec.Has(fire.WithAlpha(120)));
}

}  // namespace
