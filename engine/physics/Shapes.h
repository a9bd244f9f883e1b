// World-space shapes the collision tests work on.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Sphere {
    glm::vec3 center{0.f};
    float radius = 0.f;
};

// An oriented box: centre, three unit axes, half extents along them.
struct Obb {
    glm::vec3 center{0.f};
    glm::vec3 axis[3]{{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    glm::vec3 half{0.5f};
};

// `direction` is unit length.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
};

}  // namespace engine
