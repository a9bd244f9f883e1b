// A laser line from a tower to its target that thins and fades out in half a second.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/routine/Routine.h"

namespace Zorvat {

// The two ends of a line, its widths (world units) and its tint.
struct LineRenderer {
    glm::vec3 start{0.f}, end{0.f};
    float startWidth = 1, endWidth = 1;
    float tintR = 0.5f, tintG = 0.5f, tintB = 0.5f, tintA = 0.5f;  // "_TintColor"
    glm::vec2 textureOffset{0.f};                                  // of "_MainTex"
};

class LaserFade : public engine::Drawable {
  public:
    LineRenderer lineR;
    float startWidth = 1;
    glm::vec2 uvAnimationRate{1, 0};
    glm::vec2 uvOffset{0, 0};
    float t = 0;

    void OnEnable() override;
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // A line from `from` to `to` out of the pool, taken back once it has faded.
    static LaserFade* Fire(const glm::vec3& from, const glm::vec3& to);

  private:
    engine::Routine Fade();
};

}  // namespace Zorvat
