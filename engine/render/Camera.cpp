/*
 * Maps world points to pixels and pixels back to world rays from the camera's current fields,
 * caching nothing. WorldToScreen goes through the view and projection matrices, while
 * ScreenToWorldRay rebuilds the same basis by hand; both take their up vector from UpFor, so a
 * picked ray matches the drawn picture.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
glm::vec3 UpFor(const glm::vec3& fwd) {
    // Looking straight down, "up" on screen is the world's +z.
    return std::abs(fwd.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
}
float Aspect(const glm::vec2& vp) {
    return vp.y > 0.f ? vp.x / vp.y : 1.f;
}
}  // namespace

glm::vec3 Camera::forward() const {
    const glm::vec3 d = target - position;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0, 0, 1);
}

glm::mat4 Camera::View() const {
    const glm::vec3 fwd = forward();
    return glm::lookAt(position, position + fwd, UpFor(fwd));
}

glm::mat4 Camera::Projection() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(viewport), nearClip, farClip);
}

float Camera::Depth(const glm::vec3& world) const {
    return glm::dot(world - position, forward());
}

glm::mat4 Camera::ViewProjection() const {
    return Projection() * View();
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world, bool* behind) const {
    return ToScreen(ViewProjection(), viewport, world, behind);
}

glm::vec2 Camera::ToScreen(const glm::mat4& viewProjection, const glm::vec2& viewport,
                           const glm::vec3& world, bool* behind) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    if (behind) *behind = clip.w <= 1e-6f;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    // Normalised coordinates have y up, so y is flipped: (0, 1) in a 1280 by 720 viewport lands on
    // pixel (640, 0).
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y};
}

float Camera::PixelsPerUnitAt(const glm::vec3& world) const {
    // Clamping to the near plane keeps the size finite for points at or behind the camera.
    const float depth = std::max(Depth(world), nearClip);
    // Half the viewport height over half the visible height: 720 pixels, 45 degrees and depth 10
    // give about 87.
    return viewport.y * 0.5f / (depth * std::tan(glm::radians(fieldOfView) * 0.5f));
}

Ray Camera::ScreenToWorldRay(const glm::vec2& screen) const {
    const glm::vec3 fwd = forward();
    // UpFor is never parallel to fwd, so the cross product has a length to normalise.
    const glm::vec3 right = glm::normalize(glm::cross(fwd, UpFor(fwd)));
    const glm::vec3 up = glm::cross(right, fwd);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float nx = (screen.x / viewport.x) * 2.f - 1.f;
    const float ny = 1.f - (screen.y / viewport.y) * 2.f;
    const glm::vec3 dir = fwd + right * (nx * tanHalf * Aspect(viewport)) + up * (ny * tanHalf);
    return {position, glm::normalize(dir)};
}

std::optional<glm::vec3> Camera::IntersectPlaneY(const Ray& ray, float h) {
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    // From height 30 with direction.y -0.6, the plane y = 0 is 50 units along the ray.
    const float t = (h - ray.origin.y) / ray.direction.y;
    if (t < 0.f) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace engine
