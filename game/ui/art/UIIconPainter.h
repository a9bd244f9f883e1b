// A small pixel canvas with anti-aliased shapes from signed distances, for code-drawn icons.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace ZORVAT_UI {

class UIIconPainter {
  public:
    explicit UIIconPainter(int size) : size_(size), px_(static_cast<size_t>(size * size), 0u) {}

    // Coordinates run from -1 to 1 across the icon, y down.
    void Shape(const std::function<float(glm::vec2)>& sdf, engine::Color c);
    void Disc(glm::vec2 centre, float r, engine::Color c);
    void Ring(glm::vec2 centre, float r, float width, engine::Color c);
    void Box(glm::vec2 centre, glm::vec2 half, float round, engine::Color c);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 d, engine::Color c);
    void Segment(glm::vec2 a, glm::vec2 b, float width, engine::Color c);

    static float SdDisc(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
    static float SdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round);
    static float SdTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
    static float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);

    std::vector<uint32_t> Take() { return std::move(px_); }
    int size() const { return size_; }

  private:
    void Blend(int x, int y, engine::Color c, float cover);
    // Paints the pixels near the bounds lo..hi (icon coordinates) that the shape covers.
    template <typename Sdf>
    void Fill(const Sdf& sdf, engine::Color c, glm::vec2 lo, glm::vec2 hi);
    int size_;
    std::vector<uint32_t> px_;
};

}  // namespace ZORVAT_UI
