// The SDL back end on SDL's dummy video driver: no display needed, software rendering.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlTextCache.h"

namespace {
class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        r_ = engine::SdlRenderer::Create("test", 320, 200, &error);
        ASSERT_NE(r_, nullptr) << error;
    }
    void TearDown() override {
        r_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The saved frame, read back as RGBA.
    SDL_Surface* Shot() {
        const std::string png = (std::filesystem::temp_directory_path() /
                                 ("zorvat-sdl-" + std::to_string(getpid()) + ".png"))
                                    .string();
        EXPECT_TRUE(r_->SaveScreenshot(png));
        SDL_Surface* raw = IMG_Load(png.c_str());
        std::filesystem::remove(png);
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    static engine::Color At(SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<engine::SdlRenderer> r_;
};
}  // namespace

TEST_F(SdlRendererTest, SavesTheLastFrameWithItsShapesAndText) {
    EXPECT_FALSE(r_->SaveScreenshot("/tmp/never.png"));  // nothing drawn yet
    const engine::Color bg{10, 20, 30}, red{220, 40, 40}, green{30, 200, 60};
    r_->BeginFrame(bg);
    const engine::Vertex tri[3] = {{{10, 10}, red}, {{110, 10}, red}, {{10, 110}, red}};
    r_->DrawTriangles(tri, 3);
    r_->FillCircle({250, 60}, 30, green);
    const bool haveFont = !engine::SdlTextCache::FindFontFile().empty();
    r_->DrawText("Zorvat", {160, 150}, 28, {255, 255, 255}, engine::TextAlign::Center);
    r_->EndFrame();

    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 200);
    EXPECT_EQ(At(s, 30, 30), red);
    EXPECT_EQ(At(s, 100, 100), bg);  // the far side of the triangle's long edge
    EXPECT_EQ(At(s, 250, 60), green);
    EXPECT_EQ(At(s, 5, 195), bg);
    int lit = 0, litLeft = 0;
    for (int y = 150; y < 190; ++y)
        for (int x = 0; x < 320; ++x) {
            const engine::Color c = At(s, x, y);
            if (c.r > 128 && c.g > 128 && c.b > 128) {
                ++lit;
                if (x < 160) ++litLeft;
            }
        }
    SDL_FreeSurface(s);
    if (!haveFont) GTEST_SKIP() << "no DejaVu Sans on this system";
    // Centred text lands on both sides of its anchor.
    EXPECT_GT(lit, 60);
    EXPECT_GT(litLeft, lit / 4);
    EXPECT_LT(litLeft, lit * 3 / 4);
    const glm::vec2 size = r_->MeasureText("Zorvat", 28);
    EXPECT_GT(size.x, 40.f);
    EXPECT_GT(size.y, 20.f);
}

TEST_F(SdlRendererTest, CodeMadeTexturesDrawTinted) {
    const uint32_t white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    const engine::TextureId tex = r_->CreateTexture(2, 2, white);
    ASSERT_NE(tex, 0u);
    r_->BeginFrame({0, 0, 0});
    r_->DrawImage(tex, {40, 40}, {40, 40}, {0, 128, 255});
    r_->EndFrame();
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(s, 60, 60), engine::Color(0, 128, 255));
    EXPECT_EQ(At(s, 90, 60), engine::Color(0, 0, 0));
    SDL_FreeSurface(s);
    r_->DestroyTexture(tex);
}

TEST_F(SdlRendererTest, TheSpotIsARoundDiscOfTheTintFillingItsSquare) {
    const engine::TextureId spot = r_->Spot();
    ASSERT_NE(spot, 0u);
    const engine::Color bg(0, 0, 0), tint(250, 140, 30);
    r_->BeginFrame(bg);
    r_->DrawImage(spot, {40, 40}, {40, 40}, tint);  // centre (60, 60), radius 20
    r_->EndFrame();
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    // Solid inside, clear in the square's corners, reaching nearly to its sides.
    for (const auto& [x, y] : {std::pair{60, 60}, {69, 69}, {46, 60}, {60, 75}})
        EXPECT_EQ(At(s, x, y), tint) << x << "," << y;
    for (const auto& [x, y] : {std::pair{41, 41}, {78, 42}, {44, 77}, {78, 78}})
        EXPECT_EQ(At(s, x, y), bg) << x << "," << y;
    SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, AKeptLayerGivesThePixelsOfDrawingItsShapesDirectly) {
    const engine::Color bg{10, 20, 30}, half{200, 100, 50, 128};
    const engine::Vertex tri[3] = {{{10, 10}, half}, {{200, 20}, half}, {{30, 180}, half}};
    auto frame = [&](bool kept, uint64_t key) {
        r_->BeginFrame(bg);
        bool drawn = false;
        if (!kept || r_->BeginKeptLayer(key)) {
            r_->DrawTriangles(tri, 3);
            r_->FillCircle({250, 60}, 30, half);
            drawn = true;
            if (kept) r_->EndKeptLayer();
        }
        r_->FillRect({100, 100}, {20, 20}, {255, 255, 255});  // over the layer
        r_->EndFrame();
        return drawn;
    };
    auto pixels = [&] {
        SDL_Surface* s = Shot();
        std::vector<uint8_t> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + 4 * s->w);
        }
        SDL_FreeSurface(s);
        return out;
    };
    frame(false, 0);
    const std::vector<uint8_t> direct = pixels();
    ASSERT_FALSE(direct.empty());
    EXPECT_TRUE(frame(true, 7));  // drawn into the layer
    EXPECT_EQ(pixels(), direct);
    EXPECT_FALSE(frame(true, 7));  // the kept picture, not drawn again
    EXPECT_EQ(pixels(), direct);
    EXPECT_TRUE(frame(true, 8));  // another key draws again
    EXPECT_EQ(pixels(), direct);
}

// The layers of a run: layer order whatever the call order, one call per texture in a layer
// (and one for neighbouring runs of one texture), anything drawn otherwise on top of them all.
TEST_F(SdlRendererTest, LayersDrawInTheirOrderWithOneCallPerTexture) {
    const uint32_t white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    const engine::TextureId tex = r_->CreateTexture(2, 2, white);
    ASSERT_NE(tex, 0u);
    const engine::Color red{220, 40, 40}, green{30, 200, 60}, blue{0, 0, 255}, yellow{250, 250, 0};
    auto quad = [](glm::vec2 a, glm::vec2 size, engine::Color c) {
        std::vector<engine::Vertex> v;
        engine::Renderer::AppendQuad(v, a, a + glm::vec2(size.x, 0), a + size,
                                     a + glm::vec2(0, size.y), c);
        for (engine::Vertex& p : v) p.uv = (p.pos - a) / size;
        return v;
    };
    r_->BeginFrame({0, 0, 0});
    for (int i = 0; i < 3; ++i) {  // three units, each with a backdrop, a picture and a mark
        const glm::vec2 at(20.f + 60.f * static_cast<float>(i), 20.f);
        r_->DrawLayered(2, quad(at + glm::vec2(10, 10), {20, 20}, red));
        r_->DrawLayered(1, quad(at, {40, 40}, blue), tex);
        r_->DrawLayered(0, quad(at, {50, 50}, green));
    }
    r_->DrawTriangles(quad({25, 25}, {5, 5}, yellow));  // drawn after: over every layer
    r_->EndFrame();
    // Layer 0, then the texture of layer 1, then layer 2 and the direct quad, untextured both.
    EXPECT_EQ(r_->drawCalls(), 3);
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 3; ++i) {
        const int x = 20 + 60 * i;
        EXPECT_EQ(At(s, x + 45, 65), green) << i;     // only the backdrop reaches there
        EXPECT_EQ(At(s, x + 5, 40), blue) << i;       // the picture over the backdrop
        EXPECT_EQ(At(s, x + 20, 20 + 20), red) << i;  // the mark over the picture
    }
    EXPECT_EQ(At(s, 27, 27), yellow);
    SDL_FreeSurface(s);
    r_->DestroyTexture(tex);
}

// A run longer than SDL is sent at once (a map's forest) goes in parts: every triangle is drawn,
// those at the parts' seams too, directly and from a layer alike.
TEST_F(SdlRendererTest, ALongRunGoesInPartsAndDrawsEveryTriangle) {
    const engine::Color bg{0, 0, 0}, red{220, 40, 40}, green{30, 200, 60};
    std::vector<engine::Vertex> cells;  // 64 x 40 squares of 4 pixels, 5 apart, red and green
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const glm::vec2 a(5.f * static_cast<float>(x), 5.f * static_cast<float>(y));
            engine::Renderer::AppendQuad(cells, a, a + glm::vec2(4, 0), a + glm::vec2(4, 4),
                                         a + glm::vec2(0, 4), (x + y) % 2 ? red : green);
        }
    ASSERT_GT(cells.size(), 2 * engine::SdlRenderer::kPartVertices);
    const int parts = static_cast<int>((cells.size() + engine::SdlRenderer::kPartVertices - 1) /
                                       engine::SdlRenderer::kPartVertices);
    for (const bool layered : {false, true}) {
        r_->BeginFrame(bg);
        if (layered)
            r_->DrawLayered(0, cells);
        else
            r_->DrawTriangles(cells);
        r_->EndFrame();
        EXPECT_EQ(r_->drawCalls(), parts) << layered;
        SDL_Surface* s = Shot();
        ASSERT_NE(s, nullptr);
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x)
                wrong += At(s, 5 * x + 2, 5 * y + 2) != ((x + y) % 2 ? red : green);
        EXPECT_EQ(wrong, 0) << layered;
        EXPECT_EQ(At(s, 4, 4), bg);  // between the squares
        SDL_FreeSurface(s);
    }
}

TEST(SdlRendererNoKeptFrames, DrawsStraightIntoTheWindowAndSavesNoScreenshot) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::SdlRenderer::keepFrames = false;
    std::string error;
    auto r = engine::SdlRenderer::Create("test", 320, 200, &error);
    engine::SdlRenderer::keepFrames = true;
    ASSERT_NE(r, nullptr) << error;
    r->BeginFrame({10, 20, 30});
    if (r->BeginKeptLayer(1)) {
        r->FillCircle({100, 100}, 30, {200, 100, 50});
        r->EndKeptLayer();
    }
    r->EndFrame();
    EXPECT_FALSE(r->SaveScreenshot("/tmp/zorvat-never.png"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zorvat-never.png"));
    r.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
