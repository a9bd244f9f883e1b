// The solid shapes towers are drawn from: boxes, pyramids and flat plates on the ground frame of
// a tile, lit from one side so their faces read apart.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/WorldBatch.h"

namespace Zorvat {

// A tower's ground frame: its foot on the map, the two axes of its tile and the scale its
// shapes are drawn at.
struct TowerFrame {
    glm::vec3 foot{0.f};
    glm::vec3 ax{1, 0, 0}, az{0, 0, 1};
    float k = 1.f;

    glm::vec3 At(float x, float y, float z) const {
        return foot + (ax * x + glm::vec3(0.f, y, 0.f) + az * z) * k;
    }
};

class TowerViewShapes {
  public:
    TowerViewShapes(engine::WorldBatch& batch, const engine::Camera& cam) : b_(batch), cam_(cam) {}

    // A flat square lying at height y, centred at (x, z) of the frame.
    void Plate(const TowerFrame& f, float x, float z, float y, float half, engine::Color c);
    // A flat rectangle of half-sizes hx (along ax) and hz (along az).
    void Rect(const TowerFrame& f, float x, float z, float y, float hx, float hz, engine::Color c);
    // An upright box from height y0 to y1: the faces that look at the camera, then its top.
    void Box(const TowerFrame& f, float x, float z, float half, float y0, float y1,
             engine::Color c);
    // A four-sided pyramid standing on a square of `half` at height y0, apex at y1.
    void Pyramid(const TowerFrame& f, float x, float z, float half, float y0, float y1,
                 engine::Color c);

  private:
    // Faces turned towards the light keep their colour, the rest darken.
    engine::Color Lit(engine::Color c, const glm::vec3& normal) const;
    bool Faces(const glm::vec3& centre, const glm::vec3& normal) const;

    engine::WorldBatch& b_;
    const engine::Camera& cam_;
};

}  // namespace Zorvat
