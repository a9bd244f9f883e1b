#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Float steps of speed × 1/60 add up with rounding error; a leftover this small counts as
// arrived so the agent does not spend a whole extra frame on a hair's width.
constexpr float kArriveSlack = 1e-4f;
}  // namespace

void NavAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasPath_ = true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = glm::vec3(0.f);
}

void NavAgent::Warp(const glm::vec3& pos) {
    transform()->SetPosition(pos);
    ResetPath();
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    return glm::length(destination_ - transform()->position());
}

void NavAgent::OnDisable() {
    velocity_ = glm::vec3(0.f);
}

void NavAgent::Update() {
    const float dt = Time::deltaTime;
    if (!hasPath_ || isStopped || dt <= 0.f) {
        velocity_ = glm::vec3(0.f);
        return;
    }
    const glm::vec3 pos = transform()->position();
    const glm::vec3 toTarget = destination_ - pos;
    const float dist = glm::length(toTarget);
    const float left = dist - stoppingDistance;
    if (left <= kArriveSlack) {
        ResetPath();
        return;
    }
    const glm::vec3 dir = toTarget / dist;
    const float step = std::max(0.f, speed) * dt;
    if (step <= 0.f) {
        velocity_ = glm::vec3(0.f);
        return;
    }
    if (step + kArriveSlack >= left) {
        // Lands exactly on the stopping point: never past it.
        const glm::vec3 end =
            stoppingDistance > 0.f ? destination_ - dir * stoppingDistance : destination_;
        transform()->SetPosition(end);
        if (updateRotation && angularSpeed > 0.f) FaceTowards(dir, dt);
        ResetPath();
        return;
    }
    transform()->SetPosition(pos + dir * step);
    velocity_ = dir * (step / dt);
    if (updateRotation && angularSpeed > 0.f) FaceTowards(dir, dt);
}

void NavAgent::FaceTowards(const glm::vec3& direction, float dt) {
    const glm::vec2 flat(direction.x, direction.z);
    if (glm::dot(flat, flat) < 1e-12f) return;
    // Forward is +z; the heading is the angle about +y from +z towards +x.
    const float yaw = std::atan2(flat.x, flat.y);
    const glm::quat target = glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f));
    const glm::quat current = transform()->rotation();
    const float cosHalf = std::min(1.f, std::abs(glm::dot(current, target)));
    const float angle = glm::degrees(2.f * std::acos(cosHalf));
    const float maxTurn = angularSpeed * dt;
    if (angle <= maxTurn) {
        transform()->SetRotation(target);
        return;
    }
    transform()->SetRotation(glm::slerp(current, target, maxTurn / angle));
}

}  // namespace engine
