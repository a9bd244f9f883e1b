// A picture made by code (pixels kept in memory) that becomes a texture of whichever renderer
// first draws it, and again when the renderer changes. Headless runs never upload anything.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui {

class UiSprite {
  public:
    UiSprite(std::string name, int w, int h, std::vector<uint32_t> rgba)
        : name(std::move(name)), width(w), height(h), pixels(std::move(rgba)) {}
    ~UiSprite() {
        if (owner_ == &Renderer::current() && texture_) owner_->DestroyTexture(texture_);
    }
    UiSprite(const UiSprite&) = delete;
    UiSprite& operator=(const UiSprite&) = delete;

    std::string name;
    int width, height;
    std::vector<uint32_t> pixels;  // bytes R, G, B, A in memory order, rows from the top

    TextureId Texture(Renderer& r) {
        if (owner_ != &r || !texture_) {
            owner_ = &r;
            texture_ = r.CreateTexture(width, height, pixels.data());
        }
        return texture_;
    }

  private:
    Renderer* owner_ = nullptr;
    TextureId texture_ = 0;
};

using SpritePtr = std::shared_ptr<UiSprite>;

}  // namespace engine::ui
