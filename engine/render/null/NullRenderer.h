// The headless back end: draws nothing, keeps a fixed size and counts what it was asked to do.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
  public:
    NullRenderer(int w = 1280, int h = 720) : width_(w), height_(h) {}

    void BeginFrame(Color) override { ++frames; }
    void EndFrame() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void DrawTriangles(const Vertex*, size_t count, TextureId) override { triangles += count / 3; }
    void DrawText(const std::string&, glm::vec2, float, Color, TextAlign) override {}
    // A rough estimate so layout code still gets sensible numbers headless.
    glm::vec2 MeasureText(const std::string& text, float size) override {
        return {0.55f * size * static_cast<float>(text.size()), size * 1.2f};
    }
    TextureId CreateTexture(int, int, const uint32_t*) override { return ++lastTexture_; }
    void DestroyTexture(TextureId) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    long frames = 0;
    long triangles = 0;

  private:
    int width_, height_;
    TextureId lastTexture_ = 0;
};

}  // namespace engine
