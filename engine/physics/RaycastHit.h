// What a ray cast reports about the surface it hit.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    glm::vec3 normal{0.f};
};

}  // namespace engine
