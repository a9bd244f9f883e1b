// The drawing interface the game sees: a frame with a clear colour, screen-space primitives
// (pixels, y down, origin top left), text, code-made textures and screenshots. Back ends are
// SdlRenderer (a window) and NullRenderer (headless).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct Vertex {
    glm::vec2 pos{0.f};
    Color color;
    glm::vec2 uv{0.f};  // texture coordinate, used only when a texture is given
};

enum class TextAlign { Left, Center, Right };

// A texture made at run time from pixels; 0 is "no texture".
using TextureId = uint32_t;

class Renderer {
  public:
    virtual ~Renderer() = default;

    // The renderer the game draws through: the window's, or a null one (never absent).
    static Renderer& current();
    static void SetCurrent(Renderer* r);  // nullptr restores the null renderer

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;  // presents the frame
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Filled triangles with per-vertex colour: every three vertices make one triangle.
    virtual void DrawTriangles(const Vertex* v, size_t count, TextureId tex = 0) = 0;
    void DrawTriangles(const std::vector<Vertex>& v, TextureId tex = 0) {
        if (!v.empty()) DrawTriangles(v.data(), v.size(), tex);
    }

    // Triangles of one of the shared layers of a run of drawables of equal `order` (the run
    // ends when the order changes or anything is drawn otherwise): at its end the run's layer 0
    // is drawn first, then layer 1 and so on, each layer one call per texture in the order of
    // first use. So the sprites of many units go out together, and their bars over all of them.
    virtual void DrawLayered(int layer, const Vertex* v, size_t count, TextureId tex = 0) {
        (void)layer;
        DrawTriangles(v, count, tex);
    }
    void DrawLayered(int layer, const std::vector<Vertex>& v, TextureId tex = 0) {
        if (!v.empty()) DrawLayered(layer, v.data(), v.size(), tex);
    }
    virtual void EndLayers() {}  // draws the run's layers now

    // Primitives built on triangles; back ends may draw them more directly.
    virtual void DrawLine(glm::vec2 a, glm::vec2 b, Color c, float width = 1.f);
    virtual void FillCircle(glm::vec2 centre, float radius, Color c);
    virtual void DrawCircle(glm::vec2 centre, float radius, Color c, float width = 1.f);
    virtual void FillRect(glm::vec2 topLeft, glm::vec2 size, Color c);
    // An image over a rectangle, tinted (white leaves it as it is).
    virtual void DrawImage(TextureId tex, glm::vec2 topLeft, glm::vec2 size, Color tint = Color());

    // Text of `size` pixels; `pos` is the top of the line at the left, centre or right edge
    // by `align`. Silently nothing without a font.
    virtual void DrawText(const std::string& text, glm::vec2 pos, float size, Color c,
                          TextAlign align = TextAlign::Left) = 0;
    virtual glm::vec2 MeasureText(const std::string& text, float size) = 0;
    // Text as part of a layer of the run (see DrawLayered).
    virtual void DrawTextLayered(int layer, const std::string& text, glm::vec2 pos, float size,
                                 Color c, TextAlign align = TextAlign::Left) {
        (void)layer;
        DrawText(text, pos, size, c, align);
    }

    // `w * h` pixels row by row from the top, each four bytes R, G, B, A in memory order.
    virtual TextureId CreateTexture(int w, int h, const uint32_t* rgba) = 0;
    virtual void DestroyTexture(TextureId tex) = 0;
    // The part of a texture that can show, as texture coordinates (u0, v0, u1, v1): its pixels
    // that are not fully transparent, with a pixel's margin for filtering. A quad cut down to
    // it draws the same picture with fewer pixels. All of it where the back end does not know.
    virtual glm::vec4 VisibleBounds(TextureId /*tex*/) const { return {0.f, 0.f, 1.f, 1.f}; }
    static glm::vec4 VisibleBounds(int w, int h, const uint32_t* rgba);

    // A kept picture under the rest of the frame, named by `key`: true when the caller must draw
    // it now (between this and EndKeptLayer, which then keeps it), false when the picture kept
    // under that key was drawn already. Back ends that keep nothing always answer true.
    virtual bool BeginKeptLayer(uint64_t /*key*/) { return true; }
    virtual void EndKeptLayer() {}

    // A round white spot filling its square texture, its rim a pixel soft (alpha is the cover):
    // a small disc drawn as one quad of it instead of a fan of triangles. 0 where the back end
    // has none; callers then draw the fan.
    virtual TextureId Spot() const { return 0; }
    static std::vector<uint32_t> SpotPixels(int size);

    // Draw calls the back end made for the last finished frame (0 where it keeps no count).
    virtual int drawCalls() const { return 0; }

    // Writes the last drawn frame as PNG. False when there is nothing to save or it failed.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Writes the next frame as PNG once it is drawn, before it is shown, and then tells `done`
    // whether it was written (a window that keeps no frames can still save this way). Back ends
    // without frames to wait for answer at once with the last frame.
    virtual void SaveNextFrame(const std::string& path, std::function<void(bool)> done) {
        done(SaveScreenshot(path));
    }

    // Appends the triangles of a shape to `out`, so callers can batch many shapes per draw.
    static void AppendQuad(std::vector<Vertex>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c,
                           glm::vec2 d, Color col);
    static void AppendLine(std::vector<Vertex>& out, glm::vec2 a, glm::vec2 b, Color c,
                           float width);
    static void AppendDisc(std::vector<Vertex>& out, glm::vec2 centre, float radius, Color c);
    static void AppendRing(std::vector<Vertex>& out, glm::vec2 centre, float radius, Color c,
                           float width);
    // Segments for a circle of `radius` pixels: smooth when large, cheap when small.
    static int CircleSegments(float radius);
};

}  // namespace engine
