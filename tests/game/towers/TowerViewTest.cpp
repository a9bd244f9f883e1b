// How towers are drawn: every type recognisable by its silhouette family and element colours,
// the build bar and fade of construction, the sale fade, previews, marks and the range circle.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorView.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/TowerUtility.h"
#include "game/towers/TowerView.h"
#include "game/waves/CreepSpriteArt.h"
#include "tests/game/towers/AbilityFixture.h"

namespace {

using Zorvat::TowerView;
using Zorvat::TowerViewLook;

class CollectingRenderer : public engine::Renderer {
  public:
    std::vector<engine::Vertex> verts;
    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void DrawTriangles(const engine::Vertex* v, size_t n, engine::TextureId) override {
        verts.insert(verts.end(), v, v + n);
    }
    void DrawText(const std::string&, glm::vec2, float, engine::Color, engine::TextAlign) override {
    }
    glm::vec2 MeasureText(const std::string&, float) override { return {0, 0}; }
    engine::TextureId CreateTexture(int, int, const uint32_t*) override { return 0; }
    void DestroyTexture(engine::TextureId) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    bool Has(engine::Color c) const {
        for (const auto& v : verts)
            if (v.color == c) return true;
        return false;
    }
    // Whether any vertex has these colour channels, whatever its alpha.
    bool HasRgb(engine::Color c) const {
        for (const auto& v : verts)
            if (v.color.r == c.r && v.color.g == c.g && v.color.b == c.b) return true;
        return false;
    }
};

class TowerViewTest : public AbilityFixture {
  protected:
    engine::Camera cam;
    CollectingRenderer rec;
    void SetUp() override {
        AbilityFixture::SetUp();
        BootGrid();
        cam.position = {0.f, 20.f, -12.f};
        cam.target = {0.f, 0.f, 0.f};
    }
    void Draw(UnitTower* t) {
        rec.verts.clear();
        t->gameObject()->GetComponent<TowerView>()->Draw(rec, cam);
    }
    static engine::Color Element(int e) { return Zorvat::CreepSpriteArt::ElementColor(e); }
};

TEST(TowerViewLookTable, EveryTypeHasItsOwnSilhouetteAndColours) {
    using Assets::TowerDefinitions::_TowerType;
    using Assets::TowerDefinitions::TowerUtility;
    std::set<std::tuple<int, int, int, int, int, int, int, int, int, int>> seen;
    for (int n = 0; n < Assets::TowerDefinitions::kTowerTypeCount; ++n) {
        const auto entry = TowerUtility::GetTowerByNumber(n);
        const auto look =
            TowerViewLook::Of(entry->Type(), entry->ElementList(), entry->DamageType(), false);
        SCOPED_TRACE(entry->Name());
        const size_t count = entry->ElementList().size();
        if (count >= 1 && count <= 3) {
            EXPECT_EQ(static_cast<int>(look.family),
                      static_cast<int>(Zorvat::TowerFamily::Single) + static_cast<int>(count) - 1);
        }
        const auto& p = look.parts;
        EXPECT_TRUE(seen.insert({static_cast<int>(look.family), p[0].r, p[0].g, p[0].b, p[1].r,
                                 p[1].g, p[1].b, p[2].r, p[2].g, p[2].b})
                        .second);
    }
    EXPECT_EQ(seen.size(), 44u);
    // The support towers wear a halo; a basic tower upgraded with Fire turns Fire red.
    EXPECT_TRUE(TowerViewLook::Of(_TowerType::Well, {1, 3}, 1, false).support);
    EXPECT_FALSE(TowerViewLook::Of(_TowerType::Vapor, {1, 2}, 1, false).support);
    EXPECT_EQ(TowerViewLook::Of(_TowerType::Arrow, {}, 2, true).parts[0],
              Zorvat::CreepSpriteArt::ElementColor(2));
}

TEST_F(TowerViewTest, ElementPartsShowTheirColoursPreviewsAreSeeThrough) {
    Draw(Place(_TowerType::Fire, 1, 0));
    EXPECT_TRUE(rec.Has(Element(2)));  // the orb
    Draw(Place(_TowerType::Vapor, 1, 1));
    // Two tiers, Water under Fire: both colours show on their lit faces.
    bool water = false, fire = false;
    for (const auto& v : rec.verts) {
        water = water || (v.color.b > 150 && v.color.r < 80);
        fire = fire || (v.color.r > 130 && v.color.g < 70 && v.color.b < 40);
    }
    EXPECT_TRUE(water);
    EXPECT_TRUE(fire);

    UnitTower* sample = Place(_TowerType::Fire, 1, 2);
    sample->isSampleTower = true;
    Draw(sample);
    EXPECT_FALSE(rec.Has(Element(2)));
    EXPECT_TRUE(rec.Has(Element(2).WithAlpha(TowerView::kSampleAlpha)));
}

TEST_F(TowerViewTest, ConstructionShowsABarAndTheSaleFadesTheTowerOut) {
    UnitTower* t = Place(_TowerType::Water, 1, 0);
    t->Build();
    Frames(2);
    Draw(t);
    EXPECT_TRUE(rec.Has(TowerView::kBuildBar));
    EXPECT_LT(TowerView::Opacity(*t), 255);
    Seconds(t->buildDuration + 0.1);
    Draw(t);
    EXPECT_FALSE(rec.Has(TowerView::kBuildBar));
    EXPECT_EQ(TowerView::Opacity(*t), 255);

    t->Sell();
    Frames(6);  // part of the 0.35 s fade
    const uint8_t a = TowerView::Opacity(*t);
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 255);
}

TEST_F(TowerViewTest, MarksForBuffsClonesAndTheTopLevelAndARangeCircleWhenSelected) {
    UnitTower* t = Place(_TowerType::Water, 4, 0);
    Draw(t);
    EXPECT_FALSE(rec.HasRgb(TowerView::kBlacksmithMark));
    EXPECT_FALSE(rec.Has(TowerView::kRangeRing));
    t->blacksmithBuff = 1;
    t->wellBuff = 1;
    t->avengerDebuffStack = 1;
    t->isClone = true;
    Zorvat::SelectionControl::SelectTower(std::vector<UnitTower*>{t});
    Draw(t);
    for (engine::Color c : {TowerView::kBlacksmithMark, TowerView::kWellMark,
                            TowerView::kAvengerMark, TowerView::kCloneRing})
        EXPECT_TRUE(rec.HasRgb(c));
    // The circle lies at the tower's range around it.
    float reach = 0;
    for (const auto& v : rec.verts)
        if (v.color == TowerView::kRangeRing) {
            const auto ground = cam.ScreenToGround(v.pos, 0.04f);
            if (ground)
                reach = std::max(reach, glm::distance(*ground, t->transform()->position() +
                                                                   glm::vec3(0, 0.04f, 0)));
        }
    EXPECT_NEAR(reach, t->GetRange() + 0.04f, 0.1f);
}

TEST_F(TowerViewTest, NearerTowersDrawAfterFartherOnesAboveTheMarkersAndUnderTheCreeps) {
    // The camera stands at -z: tile 3 (z = 2.25) is farther than tile 0 (z = -2.25).
    UnitTower* nearT = Place(_TowerType::Water, 1, 0);
    UnitTower* farT = Place(_TowerType::Water, 1, 3);
    Draw(nearT);
    Draw(farT);
    const int nearOrder = nearT->gameObject()->GetComponent<TowerView>()->order;
    const int farOrder = farT->gameObject()->GetComponent<TowerView>()->order;
    EXPECT_GT(nearOrder, farOrder);
    for (int o : {nearOrder, farOrder}) {
        EXPECT_LT(o, 0);  // under the creeps
        EXPECT_GT(o, Zorvat::IndicatorView::kTileOrder);
    }
}

// Towers read at the whole-map camera: every family stands over its foot, seen from above, at
// least 0.7 of its tile's width on screen (a tower drawn at the plinth's own scale stood 0.5 to
// 0.62).
TEST_F(TowerViewTest, EveryFamilyStandsLargeOnItsTile) {
    const float tile = Tessik::BuildManager::_gridSize;
    size_t tileIndex = 0;
    for (_TowerType type : {_TowerType::Arrow, _TowerType::Cannon, _TowerType::Fire,
                            _TowerType::Vapor, _TowerType::Periodic}) {
        UnitTower* t = Place(type, 1, 4 * tileIndex++);  // along one row, facing the camera alike
        SCOPED_TRACE(t->unitName);
        Draw(t);
        const glm::vec3 foot = t->transform()->position();
        const float tileWide =
            glm::distance(cam.WorldToScreen(foot - glm::vec3(tile * 0.5f, 0, 0)),
                          cam.WorldToScreen(foot + glm::vec3(tile * 0.5f, 0, 0)));
        glm::vec2 lo(1e9f);
        for (const auto& v : rec.verts) lo = glm::min(lo, v.pos);
        const glm::vec2 footAt = cam.WorldToScreen(foot);
        EXPECT_GE(footAt.y - lo.y, 0.7f * tileWide) << "height over the foot";
    }
}

// The selected tower is framed on its tile, and a shot flashes at its tip for a moment.
TEST_F(TowerViewTest, ASelectedTowerIsFramedAndAShotFlashes) {
    UnitTower* t = Place(_TowerType::Fire, 1, 0);
    Draw(t);
    EXPECT_FALSE(rec.Has(TowerView::kSelectOutline));
    EXPECT_FALSE(rec.HasRgb(TowerView::kFireFlash));
    Zorvat::SelectionControl::SelectTower(std::vector<UnitTower*>{t});
    Draw(t);
    EXPECT_TRUE(rec.Has(TowerView::kSelectOutline));
    t->stats.shotsFired += 1;
    Draw(t);
    EXPECT_TRUE(rec.HasRgb(TowerView::kFireFlash));
    Seconds(TowerView::kFireFlashSeconds + 0.1);
    Draw(t);
    EXPECT_FALSE(rec.HasRgb(TowerView::kFireFlash));
}

}  // namespace
