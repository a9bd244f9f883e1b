// A perspective camera: position, look-at target, vertical field of view and viewport. Converts
// between the world (y up) and the screen (pixels, y down, origin top left).
#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Shapes.h"  // Ray: one type for camera rays and ray casts
#include "engine/render/Color.h"

namespace engine {

class Camera {
  public:
    glm::vec3 position{0.f, 30.f, -25.f};
    glm::vec3 target{0.f};
    float fieldOfView = 45.f;  // vertical, degrees
    glm::vec2 viewport{1280.f, 720.f};
    float nearClip = 0.3f;
    float farClip = 2000.f;
    Color background{24, 32, 24};

    // The camera the scene is drawn through and the pointer is cast from.
    static inline Camera* main = nullptr;

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::vec3 forward() const;  // unit vector from position towards target

    // Screen position of a world point; `behind` is set when the point is behind the camera
    // (its screen position is then meaningless).
    glm::vec2 WorldToScreen(const glm::vec3& world, bool* behind = nullptr) const;
    // The same for many points: the matrix of ViewProjection() made once for all of them.
    glm::mat4 ViewProjection() const;
    static glm::vec2 ToScreen(const glm::mat4& viewProjection, const glm::vec2& viewport,
                              const glm::vec3& world, bool* behind = nullptr);
    // Distance of a point in front of the camera along its view direction.
    float Depth(const glm::vec3& world) const;
    // Screen pixels covered by one world unit at the depth of `world`, for sizes that shrink
    // with distance (billboards).
    float PixelsPerUnitAt(const glm::vec3& world) const;

    Ray ScreenToWorldRay(const glm::vec2& screen) const;
    // Where a ray meets the horizontal plane y = h; none when it runs parallel or away.
    static std::optional<glm::vec3> IntersectPlaneY(const Ray& ray, float h);
    // The ground point (y = h) under a screen position.
    std::optional<glm::vec3> ScreenToGround(const glm::vec2& screen, float h = 0.f) const {
        return IntersectPlaneY(ScreenToWorldRay(screen), h);
    }
};

}  // namespace engine
